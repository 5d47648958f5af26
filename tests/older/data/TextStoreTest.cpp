/*
 * Checks how an SIniFile's text list is searched and edited by id. Tests build a list in ascending
 * id order, call FindText, GetText, SetText or RemoveText, and compare indexes, texts or the whole
 * id sequence. The file object keeps search state such as last and hi between calls, so several
 * tests run many lookups on one object to show that what one call leaves behind does not spoil the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>

#include "older/data/SIniFile.h"

namespace {

// Appends straight to the list without going through SetText, so nothing sorts the ids: pass them
// ascending. Each text is derived from its id, 20 giving "t20", which tells the right entry from
// its neighbour.
older::SIniFile WithIds(const std::vector<int32_t>& ids) {
  older::SIniFile file;
  for (int32_t id : ids) file.texts.AddTail(new older::SString{id, "t" + std::to_string(id)});
  return file;
}

std::vector<int32_t> Ids(const older::SIniFile& file) {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < file.texts.GetCount(); ++i) ids.push_back(file.texts.GetAt(i)->id);
  return ids;
}

TEST(TextStore, FindsAndMissesOnThreeEntries) {
  older::SIniFile file = WithIds({10, 20, 30});
  EXPECT_EQ(file.GetText(20), "t20");
  EXPECT_EQ(file.GetText(25), "");
  // 25 falls between index 1 (id 20) and index 2 (id 30), and the miss leaves last at the lower of
  // the two.
  EXPECT_EQ(file.last, 1);
  EXPECT_EQ(file.FindText(5), -1);
  EXPECT_EQ(file.FindText(35), -1);
  EXPECT_EQ(file.FindText(10), 0);
  EXPECT_EQ(file.FindText(30), 2);
}

TEST(TextStore, SetTextInsertsInOrderOrReplaces) {
  older::SIniFile file = WithIds({10, 20, 30});
  EXPECT_EQ(file.SetText(25, "a"), 0);
  EXPECT_EQ(file.SetText(5, "b"), 0);
  EXPECT_EQ(file.SetText(40, "c"), 0);
  EXPECT_EQ(Ids(file), (std::vector<int32_t>{5, 10, 20, 25, 30, 40}));
  for (int32_t id : {5, 10, 20, 25, 30, 40}) EXPECT_GE(file.FindText(id), 0) << id;
  EXPECT_EQ(file.SetText(20, "new"), 0);
  EXPECT_EQ(file.texts.GetCount(), 6);
  EXPECT_EQ(file.GetText(20), "new");
}

TEST(TextStore, RemoveTextTakesOutOnlyThatEntryAndEveryOtherStaysFindable) {
  struct Case {
    int32_t removed;
    std::vector<int32_t> left;
  };
  // The last case removes an id that is absent, which must leave the list as it was.
  const Case cases[] = {
      {10, {20, 30, 40}}, {30, {10, 20, 40}}, {40, {10, 20, 30}}, {25, {10, 20, 30, 40}}};
  for (const Case& c : cases) {
    older::SIniFile file = WithIds({10, 20, 30, 40});
    EXPECT_EQ(file.GetText(40), "t40");  // the cursor sits past what is removed
    file.RemoveText(c.removed);
    EXPECT_EQ(Ids(file), c.left) << c.removed;
    EXPECT_EQ(file.FindText(c.removed), -1) << c.removed;
    for (int32_t id : c.left) EXPECT_EQ(file.GetText(id), "t" + std::to_string(id)) << c.removed;
  }
  older::SIniFile empty;
  empty.RemoveText(1);
  EXPECT_EQ(empty.texts.GetCount(), 0);
}

TEST(TextStore, EmptyListFindsNothingAndTakesTheFirstEntry) {
  older::SIniFile file;
  EXPECT_EQ(file.FindText(1), -1);
  EXPECT_EQ(file.GetText(1), "");
  file.SetText(7, "x");
  EXPECT_EQ(Ids(file), (std::vector<int32_t>{7}));
  EXPECT_EQ(file.GetText(7), "x");
}

TEST(TextStore, ConsecutiveIdsAreFoundByTheBoundAlone) {
  std::vector<int32_t> ids;
  for (int32_t id = 1000; id < 2000; ++id) ids.push_back(id);
  older::SIniFile file = WithIds(ids);
  // Distinct ascending ids put an id at most as far in as its distance from the first: 1500 - 1000
  // = 500. Without gaps that bound is the answer, so last stays 0.
  EXPECT_EQ(file.FindText(1500), 500);
  EXPECT_EQ(file.hi, 500);
  EXPECT_EQ(file.last, 0);
}

TEST(TextStore, IdsAcrossTheWhole32BitRange) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // These ids lie up to 4294967295 apart, more than int32_t holds, so a bound taken from their
  // difference needs a wider type.
  older::SIniFile file = WithIds({kMin, -1, 0, kMax});
  EXPECT_EQ(file.FindText(kMax), 3);
  EXPECT_EQ(file.FindText(kMin), 0);
  EXPECT_EQ(file.FindText(0), 2);
  EXPECT_EQ(file.FindText(-1), 1);
  EXPECT_EQ(file.FindText(5), -1);
  EXPECT_EQ(file.FindText(kMax), 3);
  EXPECT_EQ(file.FindText(kMin + 1), -1);
  file.SetText(kMax - 1, "x");
  file.SetText(kMin + 1, "y");
  EXPECT_EQ(Ids(file), (std::vector<int32_t>{kMin, kMin + 1, -1, 0, kMax - 1, kMax}));
}

TEST(TextStore, RandomLookupsWithTheCursorCarriedOver) {
  std::mt19937 random(7);
  std::set<int32_t> unique;
  // An even set size divides the draw by 100000, which packs those ids within 21474 of zero, while
  // odd sizes spread them over the whole range. The set sorts them and drops duplicates, as
  // WithIds needs.
  std::uniform_int_distribution<int32_t> anyId(std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max());
  while (unique.size() < 2000) unique.insert(anyId(random) / (unique.size() % 2 ? 1 : 100000));
  const std::vector<int32_t> ids(unique.begin(), unique.end());
  older::SIniFile file = WithIds(ids);
  for (int round = 0; round < 20000; ++round) {
    const size_t at = random() % ids.size();
    ASSERT_EQ(file.FindText(ids[at]), static_cast<int>(at));
    const int32_t other = anyId(random);
    const bool present = unique.count(other) > 0;
    ASSERT_EQ(file.FindText(other) >= 0, present) << other;
  }
}

TEST(TextStore, InsertionsKeepEveryIdFindable) {
  std::mt19937 random(11);
  older::SIniFile file;
  std::set<int32_t> expected;
  for (int i = 0; i < 3000; ++i) {
    // Gives -5000 to 4999; an id drawn again takes the replacing path of SetText.
    const int32_t id = static_cast<int32_t>(random() % 10000) - 5000;
    file.SetText(id, std::to_string(id));
    expected.insert(id);
  }
  EXPECT_EQ(Ids(file), std::vector<int32_t>(expected.begin(), expected.end()));
  for (int32_t id : expected) EXPECT_EQ(file.GetText(id), std::to_string(id));
}

TEST(TextStore, StaleCursorAfterReloadIsIgnored) {
  std::vector<int32_t> many;
  for (int32_t id = 0; id < 100; id += 2) many.push_back(id);
  older::SIniFile file = WithIds(many);
  file.FindText(51);
  // 51 is absent, so last rests on 50, at index 25. The list built next has two entries, where
  // that index is out of range.
  EXPECT_EQ(file.last, 25);
  file.texts.DeleteAll();
  file.texts.AddTail(new older::SString{1, "a"});
  file.texts.AddTail(new older::SString{2, "b"});
  EXPECT_EQ(file.GetText(2), "b");
  EXPECT_EQ(file.GetText(1), "a");
}

}  // namespace
