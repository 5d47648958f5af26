/*
 * Checks text tables built in memory by Fill, which puts all ids into one section and makes the
 * rows from it. FindText searches by id, assumes ascending ids and remembers a position between
 * calls; the cell and field methods use it whenever the column asks for an id. The sort tests
 * compare FileOrder, which reads the section, with RowOrder, which reads the row list, since each
 * sort changes just one of them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "newer/data/SIniData.h"

namespace newer {
namespace {

std::string Tagged(char tag, int32_t id) {
  std::string text(1, tag);
  text += std::to_string(id);
  return text;
}

// A text table with the given ids in the first section, texts "t<id>" and notes "n<id>".
void Fill(SIniData& table, const std::vector<int32_t>& ids) {
  table.kind = SIniData::kTextTable;
  SItem* section = table.sections.AddNew();
  section->name = "STRING";
  for (int32_t id : ids) section->entries.AddCopy(SText{id, "", Tagged('t', id), Tagged('n', id)});
  table.ResetRows();
}

std::vector<int32_t> FileOrder(SIniData& table) {
  std::vector<int32_t> ids;
  for (const SText* entry : table.sections.ItemAt(0)->entries.Items()) ids.push_back(entry->id);
  return ids;
}

std::vector<int32_t> RowOrder(SIniData& table) {
  std::vector<int32_t> ids;
  for (const SText* entry : table.textRows.Items()) ids.push_back(entry->id);
  return ids;
}

TEST(FindText, FollowsTheRememberedPosition) {
  SIniData table;
  Fill(table, {1, 2, 3, 5, 8});
  // A miss moves the remembered position too. It isn't simply the last answer: finding 8 at
  // position 4 leaves it at 3.
  EXPECT_EQ(table.FindText(4), -1);
  EXPECT_EQ(table.searchHint, 2);
  EXPECT_EQ(table.FindText(5), 3);
  EXPECT_EQ(table.searchHint, 3);
  EXPECT_EQ(table.FindText(8), 4);
  EXPECT_EQ(table.searchHint, 3);
  EXPECT_EQ(table.FindText(1), 0);
  EXPECT_EQ(table.GetField(1, "", 4), "t1");
}

TEST(FindText, FindsEveryIdOfALargeTableAndNoOther) {
  SIniData table;
  std::vector<int32_t> ids;
  // Steps of 3 leave a gap after each id, so ids[i] + 1 is certain to be missing.
  for (int32_t id = 12000; id < 40000; id += 3) ids.push_back(id);
  Fill(table, ids);
  for (size_t i = 0; i < ids.size(); i += 97) {
    EXPECT_EQ(table.FindText(ids[i]), static_cast<int32_t>(i));
    EXPECT_EQ(table.FindText(ids[i] + 1), -1);
  }
  // Steps of 97 over the 9334 ids end at index 9312, so the last entry needs its own check.
  EXPECT_EQ(table.FindText(ids.back()), static_cast<int32_t>(ids.size() - 1));
}

// The lowest and highest ids are 4294967295 apart, more than int32_t can hold, so a search that
// subtracted ids could turn the wrong way.
TEST(FindText, ExtremeIdsDoNotOverflow) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  SIniData table;
  Fill(table, {kMin, -5, 0, 7, kMax});
  EXPECT_EQ(table.FindText(kMax), 4);
  EXPECT_EQ(table.FindText(kMin), 0);
  EXPECT_EQ(table.FindText(7), 3);
  EXPECT_EQ(table.FindText(kMax - 1), -1);
  EXPECT_EQ(table.FindText(kMin + 1), -1);
}

TEST(FindText, UnsortedIdsCanBeMissed) {
  SIniData table;
  Fill(table, {9, 1, 5});
  // Id 1 is in the table, at position 1, but the search relies on ascending order and passes it
  // by.
  EXPECT_EQ(table.FindText(1), -1);
}

// ItemAt throws on an empty list, so each of these calls has to notice the empty table first.
// Reads then give empty text or -1, and writes and sorts do nothing.
TEST(TextTable, EmptyModelsAnswerWithoutRaising) {
  SIniData unread;
  EXPECT_EQ(unread.ResetRows(), 0);
  EXPECT_EQ(unread.FindText(5), -1);
  EXPECT_EQ(unread.GetField(0, "", 1), "");
  EXPECT_EQ(unread.CellText(0, "", 0, 1), "");
  EXPECT_EQ(unread.CellText(5, "", 0, 4), "");
  unread.SetCell(0, "", "x", 1);
  unread.SetField(0, "", "x", 1);
  unread.SortByKey("");
  unread.SortRows("", 0, true);

  SIniData noEntries;
  Fill(noEntries, {});
  EXPECT_EQ(noEntries.ResetRows(), 0);
  EXPECT_EQ(noEntries.FindText(0), -1);
  EXPECT_EQ(noEntries.GetField(3, "", 0), "");
  EXPECT_EQ(noEntries.CellText(0, "", 0, 0), "");
  EXPECT_EQ(noEntries.RowName(0), "String");
}

TEST(TextTable, FieldsAndCellsByPositionAndById) {
  SIniData table;
  Fill(table, {705, 706});
  // Columns 0 to 2 take the row as a position, clamped so that 9 reads the last row and -3 the
  // first. Columns 3 to 5 take it as an id, and an unknown id or column gives empty text.
  struct Case {
    int32_t row, column;
    const char* text;
  } cases[] = {{0, 0, "705"},   {0, 1, "t705"},   {0, 2, "n705"},   {9, 1, "t706"}, {-3, 0, "705"},
               {706, 3, "706"}, {706, 4, "t706"}, {706, 5, "n706"}, {707, 4, ""},   {0, 6, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(table.CellText(c.row, "ignored", 5, c.column), c.text) << c.row << "," << c.column;
    EXPECT_EQ(table.GetField(c.row, "ignored", c.column), c.text) << c.row << "," << c.column;
  }
  EXPECT_EQ(table.RowName(1), "String");
}

TEST(TextTable, SetCellReadsIdsAsTheCLibraryDoes) {
  SIniData table;
  Fill(table, {705, 706});
  table.SetCell(0, "", "abc", 0);
  EXPECT_EQ(table.textRows.ItemAt(0)->id, 0);
  // Leading blanks are skipped and reading stops at the first character that isn't a digit, so "
  // 12x" gives 12 and "abc" gives 0.
  table.SetCell(0, "", " 12x", 0);
  EXPECT_EQ(table.textRows.ItemAt(0)->id, 12);
  table.SetCell(1, "", "text", 1);
  table.SetCell(1, "", "note", 2);
  table.SetCell(1, "", "ignored", 7);
  EXPECT_EQ(table.textRows.ItemAt(1)->value, "text");
  EXPECT_EQ(table.textRows.ItemAt(1)->comment, "note");
  // Finding 706 by id still works because the first row's new id, 12, keeps the ids ascending.
  table.SetCell(706, "", "by id", 4);
  table.SetCell(999, "", "missing", 4);
  EXPECT_EQ(table.textRows.ItemAt(1)->value, "by id");
  table.SetField(706, "", "note by id", 5);
  EXPECT_EQ(table.textRows.ItemAt(1)->comment, "note by id");
}

TEST(TextTable, SortByKeyPutsZeroIdsLast) {
  SIniData table;
  Fill(table, {5, 0, 3});
  // Sorts the section and leaves the rows in their old order until ResetRows makes them again.
  table.SortByKey("");
  EXPECT_EQ(FileOrder(table), (std::vector<int32_t>{3, 5, 0}));
  EXPECT_EQ(RowOrder(table), (std::vector<int32_t>{5, 0, 3}));
  table.ResetRows();
  EXPECT_EQ(RowOrder(table), (std::vector<int32_t>{3, 5, 0}));
}

TEST(TextTable, SortRowsPutsZeroIdsLastBothWaysAndKeepsTheFileOrder) {
  SIniData table;
  Fill(table, {7, 0, 9});
  // A plain ascending sort would put 0 first; here it goes last in both directions, and the
  // section isn't touched.
  table.SortRows("", 0, true);
  EXPECT_EQ(RowOrder(table), (std::vector<int32_t>{9, 7, 0}));
  table.SortRows("", 0, false);
  EXPECT_EQ(RowOrder(table), (std::vector<int32_t>{7, 9, 0}));
  EXPECT_EQ(FileOrder(table), (std::vector<int32_t>{7, 0, 9}));
}

}  // namespace
}  // namespace newer
