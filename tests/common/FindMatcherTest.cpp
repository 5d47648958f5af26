/*
 * Checks text matching that ignores letter case and the difference between simplified and
 * traditional characters, replacement within a cell, and the search for the next matching cell in
 * a table. Each test runs a list of cases through one loop, so a new case is one more row. The
 * failure messages print the query or cell to tell the rows apart.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "common/FindMatcher.h"

namespace {

using common::FindCell;
using common::FindMatcher;
using common::FoundCell;

// A match may lie anywhere in the cell, so 1001 is found in 10010. An empty query matches nothing,
// and a cell holding only part of the query does not match.
TEST(FindMatcherTest, MatchesAcrossScriptsAndCase) {
  const struct {
    const char16_t* query;
    const char16_t* cell;
    bool matches;
  } cases[] = {
      {u"刘备", u"劉備", true},    {u"劉備", u"刘备", true},   {u"张飞", u"燕人張飛", true},
      {u"發", u"头发", true},      {u"liu", u"LIU BEI", true}, {u"刘备", u"刘表", false},
      {u"", u"刘备", false},       {u"刘备", u"", false},      {u"1001", u"10010", true},
      {u"诸葛亮", u"諸葛", false},
  };
  for (const auto& c : cases) {
    const FindMatcher matcher(QString::fromUtf16(c.query));
    EXPECT_EQ(matcher.Matches(QString::fromUtf16(c.cell)), c.matches)
        << QString::fromUtf16(c.query).toStdString() << " in "
        << QString::fromUtf16(c.cell).toStdString();
  }
}

// Replacing works on the shown text at the places found, whichever script each place is in.
TEST(FindMatcherTest, ReplaceAllReplacesEveryPlaceOnce) {
  // Replaced text is not searched again, so "a" to "aa" turns "aXa" into "aaXaa" and ends. Matches
  // do not overlap: in "aaa" the query "aa" takes the first two letters, and the single one left
  // over gives "ba" with a count of 1.
  const struct {
    const char16_t* query;
    const char16_t* replacement;
    const char16_t* cell;
    const char16_t* result;
    int count;
  } cases[] = {
      {u"刘备", u"玄德", u"劉備與刘备", u"玄德與玄德", 2},
      {u"a", u"aa", u"aXa", u"aaXaa", 2},
      {u"aa", u"b", u"aaa", u"ba", 1},
      {u"曹", u"", u"曹操", u"操", 1},
      {u"孙权", u"x", u"刘备", u"刘备", 0},
      {u"", u"x", u"刘备", u"刘备", 0},
  };
  for (const auto& c : cases) {
    const FindMatcher matcher(QString::fromUtf16(c.query));
    // Starts at -1 so that the cases expecting 0 fail if ReplaceAll leaves the count unset.
    int count = -1;
    EXPECT_EQ(
        matcher.ReplaceAll(QString::fromUtf16(c.cell), QString::fromUtf16(c.replacement), &count),
        QString::fromUtf16(c.result));
    EXPECT_EQ(count, c.count) << QString::fromUtf16(c.cell).toStdString();
  }
}

// A table of 3 rows × 3 columns; the search goes row by row through the given columns.
TEST(FindMatcherTest, FindCellGoesOnFromTheCurrentCellAndWraps) {
  const QList<QStringList> table = {
      {QStringLiteral("1"), QStringLiteral("劉備"), QStringLiteral("蜀")},
      {QStringLiteral("2"), QStringLiteral("曹操"), QStringLiteral("魏")},
      {QStringLiteral("3"), QStringLiteral("刘备之子"), QStringLiteral("蜀")},
  };
  const auto text = [&table](int row, int column) { return table[row][column]; };
  const QList<int> all = {0, 1, 2};
  // The row and column are the current cell, which is tried last: 曹操 from (1, 1) comes back to
  // itself with wrapped set. A start of (-1, -1) means no current cell, so the search begins at
  // the first cell, or going backward at the last, and does not count as wrapped. The current
  // column need not be among those searched: from (0, 0) with only column 2, 蜀 is found at (0, 2).
  const struct {
    const char16_t* query;
    QList<int> columns;
    int row, column;
    bool forward;
    std::optional<FoundCell> found;
  } cases[] = {
      {u"刘备", all, 0, 1, true, FoundCell{2, 1, false}},
      {u"刘备", all, 2, 1, true, FoundCell{0, 1, true}},
      {u"刘备", all, 2, 1, false, FoundCell{0, 1, false}},
      {u"刘备", all, 0, 1, false, FoundCell{2, 1, true}},
      {u"曹操", all, 1, 1, true, FoundCell{1, 1, true}},
      {u"蜀", all, 0, 2, true, FoundCell{2, 2, false}},
      {u"蜀", {2}, 1, 2, false, FoundCell{0, 2, false}},
      {u"1", {1, 2}, 0, 1, true, std::nullopt},
      {u"1", all, -1, -1, true, FoundCell{0, 0, false}},
      {u"蜀", all, -1, -1, false, FoundCell{2, 2, false}},
      {u"蜀", {2}, 0, 0, true, FoundCell{0, 2, false}},
      {u"吴", all, 0, 0, true, std::nullopt},
      {u"", all, 0, 0, true, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<FoundCell> found = FindCell(FindMatcher(QString::fromUtf16(c.query)), 3,
                                                    c.columns, c.row, c.column, c.forward, text);
    const QString name = QString::fromUtf16(c.query);
    ASSERT_EQ(found.has_value(), c.found.has_value()) << name.toStdString() << " " << c.row;
    // Both are empty here, as the assertion above has shown, so there is no cell to compare.
    if (!found) continue;
    EXPECT_EQ(found->row, c.found->row) << name.toStdString() << " " << c.row;
    EXPECT_EQ(found->column, c.found->column) << name.toStdString() << " " << c.row;
    EXPECT_EQ(found->wrapped, c.found->wrapped) << name.toStdString() << " " << c.row;
  }
}

}  // namespace
