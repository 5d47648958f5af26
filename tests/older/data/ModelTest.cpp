/*
 * Fixes the rules of the containers that make up a model, without touching any file. SColumnSet
 * keeps its count in step with three parallel vectors, SItem does the same for the slots of a
 * record, and the two list types are tested for order and, in SObList, for refusing bad positions.
 * The last tests put the parts together in SIniFile and show that it starts empty and that
 * clearing one list leaves the others alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "older/data/SCList.h"
#include "older/data/SIniFile.h"

namespace {

using older::SColumnSet;

TEST(ColumnSet, ResizeGivesEmptyEntriesAndIgnoresNegative) {
  SColumnSet set;
  set.Resize(3);
  set.captions[1] = "x";
  set.kinds[2] = 1;
  set.Resize(-1);
  EXPECT_EQ(set.count, 3);
  EXPECT_EQ(set.captions[1], "x");
  EXPECT_EQ(set.kinds[2], 1);
  // Resizing starts afresh instead of cutting off the end: entry 1 would still fit into two
  // entries, yet its "x" is gone.
  set.Resize(2);
  EXPECT_EQ(set.count, 2);
  EXPECT_EQ(set.captions, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(set.kinds, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(set.categories, (std::vector<int32_t>{0, 0}));
  set.Resize(0);
  EXPECT_EQ(set.count, 0);
  EXPECT_TRUE(set.captions.empty() && set.kinds.empty() && set.categories.empty());
}

TEST(ColumnSet, CopyOntoOtherCountTakesEverything) {
  SColumnSet source;
  source.Resize(2);
  source.type = "CITY";
  source.caption = "c";
  source.section = "City.ini";
  source.captions = {"a", "b"};
  source.categories = {0, 5};
  source.kinds = {1, 2};
  SColumnSet copy;
  // The target starts with five entries, so the assignment has to shrink it to two and not just
  // overwrite the first ones.
  copy.Resize(5);
  copy = source;
  EXPECT_EQ(copy.count, 2);
  EXPECT_EQ(copy.captions, source.captions);
  EXPECT_EQ(copy.categories, source.categories);
  EXPECT_EQ(copy.kinds, source.kinds);
  EXPECT_EQ(copy.type, "CITY");
  EXPECT_EQ(copy.caption, "c");
  EXPECT_EQ(copy.section, "City.ini");
}

TEST(Item, HasItsSlotsEmpty) {
  older::SItem item(3);
  EXPECT_TRUE(item.name.empty());
  EXPECT_EQ(item.keys, (std::vector<std::string>(3)));
  EXPECT_EQ(item.values.size(), 3u);
  EXPECT_EQ(item.comments.size(), 3u);
  EXPECT_TRUE(older::SItem(0).keys.empty());
}

TEST(ObList, AddsInsertsAndChecksPositions) {
  older::SObList<older::SString> list;
  list.AddTail(new older::SString{1, "a"});
  list.AddTail(new older::SString{3, "c"});
  list.InsertAfter(0, new older::SString{2, "b"});
  // A position that does not exist, too large or negative, appends at the end, so "d" and then "e"
  // follow "c".
  list.InsertAfter(7, new older::SString{4, "d"});
  list.InsertAfter(-1, new older::SString{5, "e"});
  list.AddHead(new older::SString{0, "z"});
  ASSERT_EQ(list.GetCount(), 6);
  // The ids were chosen to number the final order z, a, b, c, d, e from 0 to 5.
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(list.GetAt(i)->id, i);
  // Unlike InsertAfter, GetAt throws for a position outside the list; with six objects the last
  // valid one is 5.
  EXPECT_THROW(list.GetAt(6), std::out_of_range);
  EXPECT_THROW(list.GetAt(-1), std::out_of_range);
  list.DeleteAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_THROW(list.GetAt(0), std::out_of_range);
}

TEST(ScratchList, GrowsAtBothEnds) {
  older::SCList list;
  list.AddTail("x");
  list.AddHead("S");
  list.AddTail("y");
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetAt(0), "S");
  EXPECT_EQ(list.GetAt(2), "y");
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(IniFile, StartsEmpty) {
  older::SIniFile file;
  EXPECT_EQ(file.records.GetCount(), 0);
  EXPECT_EQ(file.texts.GetCount(), 0);
  EXPECT_EQ(file.columnCount, 0);
  EXPECT_EQ(file.columns.count, 0);
  EXPECT_EQ(file.last, 0);
}

TEST(IniFile, DeletingRecordsKeepsColumnsAndTexts) {
  older::SIniFile file;
  file.columnCount = 2;
  file.columns.Resize(2);
  file.records.AddTail(new older::SItem(2));
  file.texts.AddTail(new older::SString{1, "t"});
  file.records.DeleteAll();
  EXPECT_EQ(file.records.GetCount(), 0);
  EXPECT_EQ(file.columns.count, 2);
  EXPECT_EQ(file.texts.GetCount(), 1);
}

}  // namespace
