/*
 * Checks how typed text is turned into the form a column kind stores, when a text counts as a
 * whole number, and how categories are looked up by index and by name.
 */
#include <gtest/gtest.h>

#include "older/ui/CategoryTable.h"
#include "older/ui/CellValue.h"

namespace orvoini {
namespace {

struct NormaliseCase {
  const char* typed;
  int32_t kind;
  const char* stored;
};

class NormaliseCellValueTest : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseCellValueTest, StoresTheColumnKindsForm) {
  EXPECT_EQ(NormaliseCellValue(GetParam().typed, GetParam().kind), GetParam().stored);
}

// Number kinds read as far as the text is a number and drop the rest: "  -12abc" gives -12.
// Integers clamp at 2147483647, and floats keep six significant digits, so 1234567 becomes
// 1.23457e+06. Strings stay untouched, blanks included.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NormaliseCellValueTest,
    ::testing::Values(
        NormaliseCase{"007", kIntegerColumn, "7"}, NormaliseCase{"  -12abc", kIntegerColumn, "-12"},
        NormaliseCase{"abc", kIntegerColumn, "0"}, NormaliseCase{"", kIntegerColumn, "0"},
        NormaliseCase{"99999999999", kIntegerColumn, "2147483647"},
        NormaliseCase{"1.50", kFloatColumn, "1.5"}, NormaliseCase{" -0.25x", kFloatColumn, "-0.25"},
        NormaliseCase{"0.1", kFloatColumn, "0.1"},
        NormaliseCase{"1234567", kFloatColumn, "1.23457e+06"},
        NormaliseCase{"x", kFloatColumn, "0"}, NormaliseCase{" 007 ", kStringColumn, " 007 "}));

TEST(WholeNumberOrZeroTest, AcceptsOnlyWholeNumbers) {
  EXPECT_EQ(WholeNumberOrZero("12"), 12);
  EXPECT_EQ(WholeNumberOrZero(" -3 "), -3);
  // Stricter than an integer column: trailing letters make the whole text 0, though blanks around
  // a number are accepted.
  EXPECT_EQ(WholeNumberOrZero("12abc"), 0);
  EXPECT_EQ(WholeNumberOrZero("abc"), 0);
  EXPECT_EQ(WholeNumberOrZero("-"), 0);
}

TEST(CategoryTableTest, NamesAndRangesByIndex) {
  EXPECT_EQ(CategoryName(0), "TEXT");
  EXPECT_EQ(CategoryAt(2).startId, 13000);
  EXPECT_EQ(CategoryAt(2).endId, 13500);
  EXPECT_EQ(FindCategory("superATK"), 7);
  EXPECT_EQ(FindCategory("armygroupskill"), 12);
  // An unknown name and an index past 12 both fall back to category 0, TEXT.
  EXPECT_EQ(FindCategory("NOPE"), 0);
  EXPECT_EQ(CategoryName(13), "TEXT");
}

}  // namespace
}  // namespace orvoini
