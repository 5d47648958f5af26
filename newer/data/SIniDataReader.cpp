#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "newer/data/LineParser.h"
#include "newer/data/SIniData.h"
#include "platform/CodePage.h"
#include "platform/ContentHash.h"
#include "platform/FileName.h"
#include "platform/Parallel.h"
#include "platform/PrivateProfile.h"
#include "platform/WholeFile.h"

namespace newer {

namespace {
constexpr std::string_view kTextSection = "STRING";
}

int SIniData::ParseDataLine(const std::string& line, SText& scratch) {
  return ParseDataLineView(line, scratch);
}

int SIniData::ParseTextLine(const std::string& line, SText& scratch) {
  return ParseTextLineView(line, scratch);
}

int32_t SIniData::LanguageSetting() const {
  if (!app_ || app_->m_strIniPath.empty()) return 1;
  // Settings sections are GBK; the file system spells names in UTF-8.
  return platform::GetProfileInt(app_->m_strIniPath, platform::Utf8ToGbk(fileName), "Language", 1);
}

void SIniData::BeginRead(const std::string& filePath, int32_t newKind) {
  DeleteSections();
  path = filePath;
  fileName = platform::FileNameOf(filePath);
  language = LanguageSetting();
  kind = newKind;
  searchHint = 0;
}

namespace {

// Lines before the first section header belong to no section and are dropped by both readers,
// so the first header alone decides how the rest of the file is read. `rest` then follows it.
bool SkipToFirstHeader(std::string_view& rest, std::string_view& header) {
  while (platform::NextLine(rest, header))
    if (!header.empty() && header.front() == '[') return true;
  return false;
}

// Makes a data section's entries from its lines: key lines and comments, in file order. A grid
// makes each record it shows this way, so every line is parsed straight into its place, in one
// block with room for every line.
void FillDataEntries(SObjects<SText>& entries, std::string_view lines) {
  entries.Reserve(static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n')) + 1);
  std::string_view line;
  while (platform::NextLine(lines, line)) {
    if (line.empty()) continue;
    entries.AddIf([&line](SText& entry) {
      const int lineKind = ParseDataLineView(line, entry);
      return lineKind == kEntryLine || lineKind == kCommentLine;
    });
  }
}

// A text table's lines from some line on, as runs of entries: the first run belongs to the
// section open where the lines start, every other run opens a section of its own.
struct TextRun {
  bool opensSection = false;
  std::string name;
  SObjects<SText> entries;
};
using TextPiece = std::deque<TextRun>;  // a deque, since a list of entries never moves

// Reading a text table is worth a second thread from this size on.
constexpr size_t kBytesPerThread = size_t{1} << 20;
constexpr size_t kMostThreads = 4;

TextPiece ReadTextPiece(std::string_view lines) {
  TextPiece runs;
  TextRun* run = &runs.emplace_back();
  std::string_view line;
  while (platform::NextLine(lines, line)) {
    int lineKind = kEmptyLine;
    // An entry is parsed straight into its place; other lines leave the place for the next.
    run->entries.AddIf([&](SText& entry) {
      lineKind = ParseTextLineView(line, entry);
      return lineKind == kEntryLine;
    });
    if (lineKind == kSectionLine) {
      std::string name(SectionName(line));
      run = &runs.emplace_back();
      run->opensSection = true;
      run->name = std::move(name);
    }
  }
  return runs;
}

// Makes the entries of a text section that holds no other header, in pieces at once.
void FillTextEntries(SObjects<SText>& entries, std::string_view lines) {
  std::vector<TextPiece> parsed =
      platform::ReadPiecesAtOnce(lines, kBytesPerThread, kMostThreads, ReadTextPiece);
  for (TextPiece& piece : parsed)
    for (TextRun& run : piece) entries.AppendAll(run.entries);
}

}  // namespace

int SIniData::Load(const std::string& filePath) {
  // Read before the file: a change while it is read shows as a change at the next save.
  const std::optional<platform::FileStamp> stamp = platform::ReadFileStamp(filePath);
  platform::FileBytes file = platform::ReadWholeFile(filePath);
  if (!file) return 0;
  // The bytes stay for the hash, made beside the reading, even where the reading drops them.
  const platform::FileBytes hashed = file;
  const uint64_t hash = platform::HashBytesWhile(hashed->view(), [&] {
    std::string_view rest = file->view();
    std::string_view header;
    const bool hasHeader = SkipToFirstHeader(rest, header);
    if (hasHeader && SectionName(header) == kTextSection) {
      BeginRead(filePath, kTextTable);
      ReadTextTable(std::move(file), header, rest);
    } else {
      BeginRead(filePath, kDataFile);
      if (hasHeader) ReadData(file, header, rest);
    }
    ResetRows();
  });
  loadedVersion = {stamp, hash};
  return 1;
}

int SIniData::LoadTextTable(const std::string& filePath, int strict) {
  // Read before the file: a change while it is read shows as a change at the next save.
  const std::optional<platform::FileStamp> stamp = platform::ReadFileStamp(filePath);
  platform::FileBytes file = platform::ReadWholeFile(filePath);
  if (!file) return 0;
  // The bytes stay for the hash, made beside the reading, even where the reading drops them.
  const platform::FileBytes hashed = file;
  int result = 1;
  const uint64_t hash = platform::HashBytesWhile(hashed->view(), [&] {
    std::string_view rest = file->view();
    std::string_view header;
    const bool hasHeader = SkipToFirstHeader(rest, header);
    if (hasHeader && SectionName(header) != kTextSection) {
      if (strict) {
        BeginRead(filePath, kTextTable);
        result = 0;
        return;
      }
      BeginRead(filePath, kDataFile);
      ReadData(file, header, rest);
    } else {
      BeginRead(filePath, kTextTable);
      if (hasHeader) ReadTextTable(std::move(file), header, rest);
    }
    ResetRows();
  });
  loadedVersion = {stamp, hash};
  return result;
}

void SIniData::ReadData(const platform::FileBytes& file, std::string_view header,
                        std::string_view rest) {
  // Only the headers are read now; a section's entries are made from its lines on first use.
  // The lines between are not split: only the bytes "[" are looked at.
  SItem* current = sections.AddNew();
  current->name.assign(SectionName(header));
  const char* linesBegin = rest.data();
  std::string_view line;
  for (size_t at; (at = platform::FindLineStartingWith(rest, '[')) != std::string_view::npos;) {
    rest.remove_prefix(at);
    platform::NextLine(rest, line);
    current->entries.Defer(file, std::string_view(linesBegin, line.data() - linesBegin),
                           FillDataEntries);
    current = sections.AddNew();
    current->name.assign(SectionName(line));
    linesBegin = rest.data();
  }
  current->entries.Defer(file, std::string_view(linesBegin, rest.data() + rest.size() - linesBegin),
                         FillDataEntries);
}

void SIniData::ReadTextTable(platform::FileBytes file, std::string_view header,
                             std::string_view rest) {
  // A table of one section is only indexed by id now; its entries are made on first use.
  if (textIndex_.Build(rest)) {
    SItem* table = sections.AddNew();
    table->name.assign(SectionName(header));
    table->entries.Defer(std::move(file), rest, FillTextEntries);
    return;
  }
  // The header and the lines after it, read in pieces at once on large files.
  const std::string_view text(header.data(),
                              static_cast<size_t>(rest.data() + rest.size() - header.data()));
  std::vector<TextPiece> parsed =
      platform::ReadPiecesAtOnce(text, kBytesPerThread, kMostThreads, ReadTextPiece);
  file.reset();  // the entries hold copies: the file's bytes need not stay for the lists below
  SItem* current = nullptr;
  for (TextPiece& piece : parsed) {
    for (TextRun& run : piece) {
      if (run.opensSection) {
        current = sections.AddNew();
        current->name = std::move(run.name);
      }
      if (current) current->entries.AppendAll(run.entries);
    }
  }
}

}  // namespace newer
