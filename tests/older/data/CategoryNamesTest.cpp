#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "older/data/CategoryTable.h"
#include "older/data/SIniFile.h"
#include "support/TempDir.h"

namespace {

using Names = std::vector<std::pair<int32_t, std::string>>;

// A category's names are the texts strictly inside its id range, read straight from the loaded
// table, each with the value it stands for; the walk stops when asked to.
TEST(CategoryNames, AreTheTextsInsideTheRangeWithTheirValues) {
  testsupport::TempDir dir;
  const std::string path = dir.Write("TermText.ini",
                                     "[STRING]\r\nString = 1,x\r\nString = 12000,start\r\n"
                                     "String = 12001,a\r\nString = 12500,\xAA\xF8\r\n"
                                     "String = 12999,last\r\nString = 13000,end\r\n");
  older::SIniFile texts;
  ASSERT_EQ(texts.LoadTextTable(path), 1);
  const older::Category& city = older::CategoryAt(older::FindCategory("CITY"));
  ASSERT_EQ(city.startId, 12000);
  Names seen;
  older::ForEachCategoryName(texts, city, [&](int32_t value, std::string_view name) {
    seen.emplace_back(value, std::string(name));
    return true;
  });
  EXPECT_EQ(seen, (Names{{1, "a"}, {500, "\xAA\xF8"}, {999, "last"}}));
  seen.clear();
  older::ForEachCategoryName(texts, city, [&](int32_t value, std::string_view name) {
    seen.emplace_back(value, std::string(name));
    return value < 500;
  });
  EXPECT_EQ(seen, (Names{{1, "a"}, {500, "\xAA\xF8"}}));
  seen.clear();
  older::ForEachCategoryName(older::SIniFile(), city, [&](int32_t value, std::string_view name) {
    seen.emplace_back(value, std::string(name));
    return true;
  });
  EXPECT_TRUE(seen.empty());
}

}  // namespace
