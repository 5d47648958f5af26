/*
 * Turns column descriptions from the settings file into view columns and formats them back into
 * text. BuildColumns looks up a description for each key and passes it to the parser for the kind
 * of file; the data-file parser also resolves the category name to a slot. Fields missing from a
 * description keep the defaults of SViewColumn, so a bare caption still gives a usable column.
 */
#include "newer/data/ViewColumn.h"

#include <algorithm>

#include "newer/data/SIniData.h"
#include "platform/CodePage.h"
#include "platform/Decimal.h"
#include "platform/PrivateProfile.h"

namespace newer {
namespace {

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(a[i]);
    if (c >= 0x80) {
      // A double-byte character compares byte for byte, its second byte never folded.
      if (a[i] != b[i] || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
      // With the loop's own increment this steps over both bytes, so a second byte in the range
      // a-z is never taken for a letter.
      ++i;
      continue;
    }
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// The second byte of a GBK character is never below 0x40, so removing blanks (0x20) or splitting
// at a comma (0x2C) cannot cut a character in two.
std::string WithoutBlanks(const std::string& text) {
  std::string result = text;
  result.erase(std::remove(result.begin(), result.end(), ' '), result.end());
  return result;
}

}  // namespace

std::string SettingsSection(const std::string& fileName) { return platform::Utf8ToGbk(fileName); }

int32_t CategorySlotByName(const newer::SAppState& app, const std::string& word) {
  for (int32_t slot = 0; slot < 100; ++slot) {
    if (EqualIgnoringAsciiCase(app.m_strCategoryName[slot], word)) return slot;
  }
  return 0;
}

SViewColumn ParseDataColumn(const newer::SAppState& app, const std::string& key,
                            const std::string& description) {
  SViewColumn column;
  column.key = key;
  const std::string text = WithoutBlanks(description);
  const size_t first = text.find(',');
  if (first == std::string::npos) {
    column.caption = text;
    return column;
  }
  column.caption = text.substr(0, first);
  const size_t second = text.find(',', first + 1);
  if (second == std::string::npos) {
    column.width = platform::AtoI(std::string_view(text).substr(first + 1));
    return column;
  }
  // For "Name,120,Item" the commas are at 4 and 8, so three characters from position 5 give 120
  // and "Item" is looked up as the category.
  column.width = platform::AtoI(std::string_view(text).substr(first + 1, second - first - 1));
  column.category = CategorySlotByName(app, text.substr(second + 1));
  return column;
}

SViewColumn ParseTextColumn(const std::string& key, const std::string& description) {
  SViewColumn column;
  column.key = key;
  const size_t comma = description.find(',');
  if (comma == std::string::npos) {
    column.caption = description;
    return column;
  }
  column.caption = description.substr(0, comma);
  column.width = platform::AtoI(std::string_view(description).substr(comma + 1));
  return column;
}

std::string FormatColumnDescription(const newer::SAppState& app, const SViewColumn& column) {
  // An index outside 0..99 falls back to slot 0, which keeps the array access below in range.
  const int32_t slot = (column.category >= 0 && column.category < 100) ? column.category : 0;
  return " " + column.caption + ", " + platform::FormatInt(column.width) + ", " +
         app.m_strCategoryName[slot];
}

std::vector<SViewColumn> BuildColumns(const SAppState& app, SIniData& data) {
  std::vector<SViewColumn> columns;
  // ItemAt throws on an empty list, so this must come before the first section is fetched.
  if (data.sections.GetCount() == 0) return columns;
  // One reading of the settings file for every column: a wide table asks for two keys a column.
  const platform::ProfileSnapshot ini(app.m_strIniPath);
  if (data.kind == 1) {
    const std::string section = SettingsSection(data.fileName);
    newer::SItem* first = data.sections.ItemAt(0);
    const int32_t count = first->entries.GetCount();
    for (int32_t i = 0; i < count; ++i) {
      const std::string key = first->entries.ItemAt(i)->key;
      if (key.empty()) continue;
      // The shared description is the default for the file's own section, and the key is the
      // default for the shared one. An own entry replaces the whole description, not single
      // fields.
      const std::string shared = ini.GetProfileString("Text", key, key);
      const std::string own = ini.GetProfileString(section, key, shared);
      columns.push_back(ParseDataColumn(app, key, own));
    }
    return columns;
  }
  for (const char* key : {"No", "String"}) {
    columns.push_back(ParseTextColumn(key, ini.GetProfileString("Text", key, key)));
  }
  return columns;
}

}  // namespace newer
