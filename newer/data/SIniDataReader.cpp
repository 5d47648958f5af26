#include <string_view>
#include <vector>

#include "newer/data/LineParser.h"
#include "newer/data/SIniData.h"
#include "platform/CodePage.h"
#include "platform/FileName.h"
#include "platform/PrivateProfile.h"
#include "platform/TextFileReader.h"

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
// so the first header alone decides how the rest of the file is read.
bool SkipToFirstHeader(platform::TextFileReader& reader, std::string_view& header) {
  while (reader.ReadLine(header))
    if (!header.empty() && header.front() == '[') return true;
  return false;
}

}  // namespace

int SIniData::Load(const std::string& filePath) {
  platform::TextFileReader reader;
  if (!reader.Open(filePath)) return 0;
  std::string_view header;
  const bool hasHeader = SkipToFirstHeader(reader, header);
  if (hasHeader && SectionName(header) == kTextSection) {
    BeginRead(filePath, kTextTable);
    ReadTextTable(reader, header);
  } else {
    BeginRead(filePath, kDataFile);
    if (hasHeader) ReadData(reader, header);
  }
  ResetRows();
  return 1;
}

int SIniData::LoadTextTable(const std::string& filePath, int strict) {
  platform::TextFileReader reader;
  if (!reader.Open(filePath)) return 0;
  std::string_view header;
  const bool hasHeader = SkipToFirstHeader(reader, header);
  if (hasHeader && SectionName(header) != kTextSection) {
    if (strict) {
      BeginRead(filePath, kTextTable);
      return 0;
    }
    BeginRead(filePath, kDataFile);
    ReadData(reader, header);
  } else {
    BeginRead(filePath, kTextTable);
    if (hasHeader) ReadTextTable(reader, header);
  }
  ResetRows();
  return 1;
}

void SIniData::ReadData(platform::TextFileReader& reader, std::string_view line) {
  // A section's entries are collected first and then stored in one block of the right size.
  std::vector<SText> pending;
  SItem* current = nullptr;
  const auto flush = [&] {
    if (!current) return;
    current->entries.Reserve(pending.size());
    for (SText& entry : pending) current->entries.AddMoved(std::move(entry));
    pending.clear();
  };
  do {
    if (line.empty()) continue;
    if (line.front() == '[') {
      flush();
      current = sections.AddNew();
      current->name.assign(SectionName(line));
      continue;
    }
    SText& entry = pending.emplace_back();
    const int lineKind = ParseDataLineView(line, entry);
    if (lineKind != kEntryLine && lineKind != kCommentLine) pending.pop_back();
  } while (reader.ReadLine(line));
  flush();
}

void SIniData::ReadTextTable(platform::TextFileReader& reader, std::string_view line) {
  SItem* current = nullptr;
  SText scratch;
  do {
    const int lineKind = ParseTextLineView(line, scratch);
    if (lineKind == kSectionLine) {
      current = sections.AddNew();
      current->name = std::move(scratch.key);
    } else if (lineKind == kEntryLine && current) {
      current->entries.AddMoved(std::move(scratch));
    }
  } while (reader.ReadLine(line));
}

}  // namespace newer
