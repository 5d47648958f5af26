#include <charconv>
#include <new>
#include <string_view>
#include <vector>

#include "older/data/LineSyntax.h"
#include "older/data/SIniFile.h"
#include "platform/Decimal.h"
#include "platform/FileError.h"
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

TextPiece ReadTextPiece(std::string_view lines) {
  TextPiece piece;
  std::string_view line;
  TextLineParts parts;
  while (platform::NextLine(lines, line)) {
    const int kind = ClassifyTextLine(line, parts);
    if (kind == kKeyLine) {
      piece.texts.AddIf([&](SString& entry) {
        entry.id = platform::AtoI(parts.idText);
        entry.text.assign(parts.text);
        return true;
      });
    } else if (kind == kSectionLine && parts.section != "STRING") {
      piece.endsAtOtherSection = true;
      break;
    }
  }
  return piece;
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
      std::vector<TextPiece> parsed =
          platform::ReadPiecesAtOnce(file->view(), kBytesPerThread, kMostThreads, ReadTextPiece);
      file.reset();  // the entries hold copies: the file's bytes need not stay for the list below
      for (TextPiece& piece : parsed) {
        texts.AppendAll(piece.texts);
        if (piece.endsAtOtherSection) return 0;
      }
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
  platform::TextFileWriter writer(target.empty() ? path : target);
  writer.WriteLine("[STRING]");
  char number[16];
  for (int32_t i = 0; i < texts.GetCount(); ++i) {
    const SString& entry = texts[i];
    const auto formatted = std::to_chars(number, number + sizeof number, entry.id);
    writer.Write("String = ");
    writer.Write(std::string_view(number, static_cast<size_t>(formatted.ptr - number)));
    writer.Write(",");
    writer.WriteLine(entry.text);
  }
  writer.Commit();
}

}  // namespace older
