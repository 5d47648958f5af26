/*
 * Checks how a column's description, a comma-separated text of caption, width and category, is
 * parsed and written. Data columns and text columns have separate parsers with different rules for
 * blanks and for the third field. Category names are looked up through a default SAppState, which
 * already holds the names the tests use.
 */
#include <gtest/gtest.h>

#include "newer/data/SAppState.h"
#include "newer/ui/ViewColumn.h"

namespace pelkini_test {
namespace {

using pelkini::SViewColumn;

// The description is the input; the other members are what the parser must make of it.
struct DataColumnCase {
  const char* description;
  const char* caption;
  int32_t width;
  int32_t category;
};

class DataColumnTest : public ::testing::TestWithParam<DataColumnCase> {};

TEST_P(DataColumnTest, ParsesCaptionWidthAndCategory) {
  const newer::SAppState app;
  const DataColumnCase& c = GetParam();
  const SViewColumn column = pelkini::ParseDataColumn(app, "Key", c.description);
  EXPECT_EQ(column.key, "Key");
  EXPECT_EQ(column.caption, c.caption);
  EXPECT_EQ(column.width, c.width);
  EXPECT_EQ(column.category, c.category);
}

// Blanks are dropped even inside a field, so "a b,1 2,city" gives "ab", 12 and slot 1. A missing
// width becomes 80, while one that is no number becomes 0. An unknown category name gives slot 0.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, DataColumnTest,
    ::testing::Values(DataColumnCase{"Name", "Name", 80, 0},
                      DataColumnCase{"Name,120", "Name", 120, 0},
                      DataColumnCase{" \xC3\xFB\xB3\xC6, 60, CITY", "\xC3\xFB\xB3\xC6", 60, 1},
                      DataColumnCase{"a b,1 2,city", "ab", 12, 1},
                      DataColumnCase{"N,50,General", "N", 50, 17},
                      DataColumnCase{"N,50,nothing", "N", 50, 0},
                      DataColumnCase{"N,50,", "N", 50, 3},  // the first unnamed slot
                      DataColumnCase{"N,x", "N", 0, 0}));

// Unlike a data column, the caption keeps its blanks and a third field has no effect: the category
// stays 0.
TEST(TextColumnTest, KeepsBlanksAndReadsTheWidthAfterTheFirstComma) {
  SViewColumn column = pelkini::ParseTextColumn("String", " Text , 300, ignored");
  EXPECT_EQ(column.caption, " Text ");
  EXPECT_EQ(column.width, 300);
  EXPECT_EQ(column.category, 0);
  column = pelkini::ParseTextColumn("No", "Id");
  EXPECT_EQ(column.caption, "Id");
  EXPECT_EQ(column.width, 80);
}

TEST(ColumnDescriptionTest, IsWrittenWithABlankBeforeEachField) {
  const newer::SAppState app;
  // The values are caption, key, width and category, in that order. The key is not part of the
  // written text, so it is passed to the parser again below.
  const SViewColumn column{"\xC3\xFB\xB3\xC6", "Name", 90, 1};
  const std::string text = pelkini::FormatColumnDescription(app, column);
  EXPECT_EQ(text, " \xC3\xFB\xB3\xC6, 90, CITY");
  const SViewColumn back = pelkini::ParseDataColumn(app, "Name", text);
  EXPECT_EQ(back.caption, column.caption);
  EXPECT_EQ(back.width, 90);
  EXPECT_EQ(back.category, 1);
}

// Slot 0 is also the answer for a name that is not found.
TEST(CategorySlotTest, IgnoresAsciiCaseOnly) {
  const newer::SAppState app;
  EXPECT_EQ(pelkini::CategorySlotByName(app, "city"), 1);
  EXPECT_EQ(pelkini::CategorySlotByName(app, "ARMYGROUPSKILL"), 26);
  EXPECT_EQ(pelkini::CategorySlotByName(app, "TEXT"), 0);
  EXPECT_EQ(pelkini::CategorySlotByName(app, "\xB3\xC7"), 0);
}

}  // namespace
}  // namespace pelkini_test
