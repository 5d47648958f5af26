/*
 * Finds each column's text in the settings section or, failing that, in an example record, then
 * splits it into caption and category. The records and the column set must be loaded first.
 */
#include "older/data/ColumnCaptions.h"

#include <algorithm>

#include "older/data/CategoryTable.h"
#include "platform/Decimal.h"
#include "platform/PrivateProfile.h"

namespace older {

void ReadColumnCaptions(SIniFile& table) {
  SColumnSet& columns = table.columns;
  // The two counts can differ and columnCount can be negative; the smaller one, but at least 0,
  // keeps the indexes below in range.
  const int count = std::max(0, std::min(table.columnCount, columns.count));
  const int32_t records = table.records.GetCount();
  const SItem* defaults =
      records > 1 ? table.records.GetAt(1) : (records == 1 ? table.records.GetAt(0) : nullptr);
  const platform::ProfileSnapshot settings(table.settingsPath);
  for (int i = 0; i < count; ++i) {
    const size_t column = static_cast<size_t>(i);
    const std::string fallback =
        defaults != nullptr && column < defaults->keys.size() ? defaults->keys[column] : "";
    const std::string value =
        columns.section.empty()
            ? fallback
            : settings.GetProfileString(columns.section, platform::FormatInt(i + 1), fallback);
    // Only the first comma splits: "Home,CITY" gives the caption "Home" and category 1. Without a
    // comma the category is left as it was.
    const size_t comma = value.find(',');
    if (comma != std::string::npos) {
      columns.captions[column] = value.substr(0, comma);
      columns.categories[column] = FindCategory(value.substr(comma + 1));
    } else {
      columns.captions[column] = value;
    }
  }
  columns.type =
      columns.section.empty() ? "" : settings.GetProfileString(columns.section, "type", "");
}

}  // namespace older
