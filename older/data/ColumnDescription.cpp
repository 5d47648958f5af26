#include <strings.h>

#include <utility>
#include <vector>

#include "older/data/LineSyntax.h"
#include "older/data/SCList.h"
#include "older/data/SIniFile.h"
#include "platform/CodePage.h"
#include "platform/Decimal.h"
#include "platform/FileError.h"
#include "platform/FileName.h"
#include "platform/MultiByteSearch.h"
#include "platform/PrivateProfile.h"
#include "platform/TextFileReader.h"

namespace older {

namespace {

using ProfileEntries = std::vector<std::pair<std::string, std::string>>;

// "Count", the captions "1" to "N" and "String" = 1,...,N: every column starts as a string
// column. They go to the settings file in one write, so a wide first section stays quick.
void AddColumns(ProfileEntries& entries, const SCList& names) {
  const int32_t count = names.GetCount() - 1;
  entries.emplace_back("Count", platform::FormatInt(count));
  std::string numbers;
  for (int32_t i = 1; i <= count; ++i) {
    const std::string number = platform::FormatInt(i);
    entries.emplace_back(number, names.GetAt(i));
    if (i > 1) numbers.push_back(',');
    numbers += number;
  }
  if (count >= 1) entries.emplace_back("String", numbers);
}

}  // namespace

int SIniFile::ReadColumnSet(const std::string& fileName, const std::string& firstSection) {
  const platform::ProfileSnapshot settings(settingsPath);
  columnCount = settings.GetProfileInt(fileName, "Count", -1);
  if (columnCount == -1) return -1;
  if (columnCount <= kMaxColumnCount) {
    columns.Resize(columnCount);
    // InferColumnSet writes the list of every column whole, far past 260 bytes for a wide
    // table: it is read back whole, or the columns past the cut would turn into integers.
    ReadKinds(settings.GetWholeProfileString(fileName, "String", ""), 1);
    ReadKinds(settings.GetProfileString(fileName, "Float", ""), 2);
  }
  columns.section = fileName;
  caption = settings.GetProfileString(fileName, firstSection, firstSection);
  columns.caption = caption;
  return 1;
}

void SIniFile::ReadKinds(const std::string& list, int32_t kind) {
  std::string_view rest = list;
  while (!rest.empty()) {
    const size_t comma = platform::FindDelimiter(rest, ',');
    const std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const int32_t number = platform::AtoI(item);
    if (number >= 1 && number <= columnCount &&
        number <= static_cast<int32_t>(columns.kinds.size()))
      columns.kinds[static_cast<size_t>(number - 1)] = kind;
  }
}

int SIniFile::InferColumnSet(const std::string& filePath) {
  platform::TextFileReader reader;
  try {
    if (!reader.Open(filePath)) return 0;
  } catch (const platform::FileError&) {
    return 0;
  }
  // The settings file and the captions are GBK; the file system spells names in UTF-8.
  const std::string fileName = platform::Utf8ToGbk(platform::FileNameOf(filePath));
  SCList names;  // the section's name first, then the key names of its lines
  int state = 1;
  int result = 0;
  std::string line;
  try {
    while (reader.ReadLine(line)) {
      const int kind = ParseDataLine(line);
      if (kind == kKeyLine) {
        names.AddTail(key);
        if (names.GetCount() - 1 > kMaxColumnCount) return 0;
        continue;
      }
      if (kind != kSectionLine) continue;
      if (state == 1) {
        names.AddHead(section);
        state = 2;
      } else if (state == 2) {
        const bool isSkillTable = ::strcasecmp(fileName.c_str(), "DefSkill.ini") == 0;
        ProfileEntries entries{{"type", isSkillTable ? std::string("GENERAL") : names.GetAt(0)}};
        AddColumns(entries, names);
        platform::WriteProfileStrings(settingsPath, fileName, entries);
        result = names.GetCount() - 1;
        // A second section named like the first continues it: its description is final.
        if (section == names.GetAt(0)) return result;
        names.RemoveAll();
        names.AddTail(section);
        state = 3;
      } else {
        if (names.GetCount() - 1 >= result) {
          ProfileEntries entries;
          AddColumns(entries, names);
          platform::WriteProfileStrings(settingsPath, fileName, entries);
          result = names.GetCount() - 1;
        }
        return result;
      }
    }
  } catch (const platform::FileError&) {
    return 0;
  }
  return 0;
}

}  // namespace older
