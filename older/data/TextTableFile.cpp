#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "older/data/LineSyntax.h"
#include "older/data/SIniFile.h"
#include "platform/BlockedWrite.h"
#include "platform/ContentHash.h"
#include "platform/Decimal.h"
#include "platform/FileError.h"
#include "platform/MultiByteSearch.h"
#include "platform/Parallel.h"
#include "platform/SafeFileWriter.h"
#include "platform/WholeFile.h"

namespace older {

namespace {

// Some lines of a text table, read apart from the others: the entries, and whether the lines
// reach a section other than the text table's, where reading stops.
struct TextPiece {
  SObList<SString> texts;
  bool endsAtOtherSection = false;
};

// Reading a text table is worth a second thread from this size on.
constexpr size_t kBytesPerThread = size_t{1} << 20;
constexpr size_t kMostThreads = 4;

// The usual entry line starting at `at`, "key = id,text" with a key of single-byte characters
// and a short decimal id, read in one pass as ClassifyTextLine and AtoI would read it; `end` is
// the end of the lines, `next` is then where the next line starts. False for every other line,
// which they read.
bool ReadUsualEntry(const char* at, const char* end, int32_t& id, std::string_view& text,
                    const char*& next) {
  if (at == end || *at == '[' || *at == ';' || *at == '=') return false;
  at = platform::FindPlainKeyEnd(at, end, true);
  if (at == nullptr) return false;
  ++at;
  while (at != end && *at == ' ') ++at;
  bool negative = false;
  if (at != end && (*at == '-' || *at == '+')) negative = *at++ == '-';
  int32_t magnitude = 0;
  int digits = 0;
  for (; at != end && *at >= '0' && *at <= '9'; ++at) {
    if (++digits > 9) return false;
    magnitude = magnitude * 10 + (*at - '0');
  }
  if (at == end || *at != ',') return false;
  id = negative ? -magnitude : magnitude;
  // Only the text is left to cross, and a line break is never part of a character.
  const char* const textBegin = at + 1;
  const char* textEnd = platform::FindByte(textBegin, end, '\n');
  next = textEnd == end ? end : textEnd + 1;
  if (textEnd != end && textEnd != textBegin && textEnd[-1] == '\r') --textEnd;
  text = std::string_view(textBegin, static_cast<size_t>(textEnd - textBegin));
  return true;
}

// Every key line has a key, a "=" and a line end (the last line may lack the end).
size_t MostEntriesIn(size_t bytes) { return bytes / 3 + 2; }

// `room` is how many bytes of lines the list may come to hold: room for all of their entries is
// asked for at once, which costs only address space until the entries are written, so the later
// pieces are appended to the first without moving it.
TextPiece ReadTextPiece(const platform::FileBytes& file, std::string_view lines, size_t room) {
  TextPiece piece;
  try {
    piece.texts.ReserveDeferred(MostEntriesIn(room));
  } catch (const std::bad_alloc&) {
    // Grows as it goes instead.
  }
  piece.texts.KeepFile(file);
  std::string_view line;
  TextLineParts parts;
  int32_t id = 0;
  std::string_view text;
  const char* const end = lines.data() + lines.size();
  for (;;) {
    const char* next = nullptr;
    if (ReadUsualEntry(lines.data(), end, id, text, next)) {
      piece.texts.AddDeferred(id, text);
      lines = std::string_view(next, static_cast<size_t>(end - next));
      continue;
    }
    if (!platform::NextLine(lines, line)) break;
    const int kind = ClassifyTextLine(line, parts);
    if (kind == kKeyLine) {
      piece.texts.AddDeferred(platform::AtoI(parts.idText), parts.text);
    } else if (kind == kSectionLine && parts.section != "STRING") {
      piece.endsAtOtherSection = true;
      break;
    }
  }
  return piece;
}

// Writes "String = id,text" lines for entries [begin, end). A batch of lines is measured first and
// then made in one pass into room taken at once: a million short lines made of several small
// appends each would cost more than the rest of the save.
void WriteTextEntries(const SObList<SString>& texts, size_t begin, size_t end,
                      platform::TextFileWriter& writer) {
  constexpr std::string_view kKey = "String = ";
  constexpr size_t kBatch = 4096;
  for (size_t from = begin; from < end;) {
    const size_t to = std::min(end, from + kBatch);
    size_t bytes = 0;
    for (size_t i = from; i < to; ++i) {
      const auto at = static_cast<int32_t>(i);
      bytes +=
          kKey.size() + platform::DecimalLength(texts.IdAt(at)) + 1 + texts.TextAt(at).size() + 2;
    }
    char* out = writer.Extend(bytes);
    for (; from < to; ++from) {
      const auto at = static_cast<int32_t>(from);
      const std::string_view text = texts.TextAt(at);
      std::memcpy(out, kKey.data(), kKey.size());
      out = std::to_chars(out + kKey.size(), out + kKey.size() + 11, texts.IdAt(at)).ptr;
      *out++ = ',';
      // An empty text may have no bytes at all to copy from.
      if (!text.empty()) std::memcpy(out, text.data(), text.size());
      out += text.size();
      *out++ = '\r';
      *out++ = '\n';
    }
  }
}

}  // namespace

int SIniFile::ParseTextLine(const std::string& line) {
  if (line.empty()) return kEmptyLine;
  section.clear();
  key.clear();
  value.clear();
  comment.clear();
  TextLineParts parts;
  const int kind = ClassifyTextLine(line, parts);
  if (kind == kSectionLine) {
    section.assign(parts.section);
  } else if (kind == kKeyLine) {
    key.assign(parts.idText);
    value.assign(parts.text);
  } else if (kind == kOtherLine) {
    key.assign(parts.key);
  }
  return kind;
}

int SIniFile::LoadTextTable(const std::string& filePath) {
  try {
    if (platform::FileBytes file = platform::ReadWholeFile(filePath)) {
      // The entries keep views of the file's bytes, which stay as long as one of them does.
      const std::vector<std::string_view> pieces = platform::SplitAtLines(
          file->view(), platform::ThreadsFor(file->size(), kBytesPerThread, kMostThreads));
      std::vector<TextPiece> parsed(pieces.size());
      contentHash = platform::HashBytesWhile(file->view(), [&] {
        platform::RunAtOnce(pieces.size(), [&](size_t at) {
          parsed[at] = ReadTextPiece(file, pieces[at], at == 0 ? file->size() : pieces[at].size());
        });
      });
      file.reset();
      for (TextPiece& piece : parsed) {
        texts.AppendAll(piece.texts);
        if (piece.endsAtOtherSection) {
          texts.ShrinkToFit();
          return 0;
        }
      }
      texts.ShrinkToFit();
    }
  } catch (const platform::FileError&) {
    texts.DeleteAll();
    return 0;
  } catch (const std::bad_alloc&) {
    texts.DeleteAll();
    return 0;
  }
  path = filePath;
  return 1;
}

void SIniFile::SaveTextTable(const std::string& target) {
  constexpr uint64_t kBytesPerEntry = 28;
  const auto count = static_cast<size_t>(texts.GetCount());
  platform::WriteTextInBlocks(target.empty() ? path : target, count, kBytesPerEntry * count,
                              [&](size_t begin, size_t end, platform::TextFileWriter& writer) {
                                if (begin == 0) writer.WriteLine("[STRING]");
                                // Entries nobody reached are written from the file's bytes, without
                                // being made.
                                WriteTextEntries(texts, begin, end, writer);
                              });
}

}  // namespace older
