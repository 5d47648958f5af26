/*
 * Checks the two list types that hold a table's entries and rows, and the sort they share.
 * SObjects makes and owns its elements, while SObList holds pointers to elements that live
 * elsewhere and can put off collecting them until they are needed. Reading by position also moves
 * a cursor that GetNext continues from. The sort has to give the same order as a plain selection
 * sort, even among equal keys, so random lists are compared with ReferenceOrder, a direct
 * quadratic version.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include "newer/data/SIniData.h"

namespace newer {
namespace {

// The quadratic selection sort the lists must reproduce exactly.
std::vector<int> ReferenceOrder(std::vector<int32_t> keys, bool descending) {
  std::vector<int> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Writing the bound as i + 1 keeps an empty list from wrapping the unsigned size below zero.
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    size_t m = i;
    // The strict comparison keeps the earliest of equal keys, which settles the order in which
    // ties come out.
    for (size_t j = i + 1; j < keys.size(); ++j)
      if (descending ? keys[j] > keys[m] : keys[j] < keys[m]) m = j;
    if (m != i) {
      std::swap(order[i], order[m]);
      // Only the key moved to m is stored, because position i is not read again.
      keys[m] = keys[i];
    }
  }
  return order;
}

// Positions outside the list give its first or last element. GetNext returns the element at the
// cursor before moving on, so after ItemAt(1) it gives 20 again, then 30, then null.
TEST(SObjects, ItemAtClampsAndLeavesTheCursorThere) {
  SObjects<SText> list;
  for (int id : {10, 20, 30}) list.AddNew()->id = id;
  EXPECT_EQ(list.ItemAt(-5)->id, 10);
  EXPECT_EQ(list.ItemAt(99)->id, 30);
  EXPECT_EQ(list.ItemAt(1)->id, 20);
  EXPECT_EQ(list.GetNext()->id, 20);
  EXPECT_EQ(list.GetNext()->id, 30);
  EXPECT_EQ(list.GetNext(), nullptr);
  list.ResetCursor();
  EXPECT_EQ(list.GetNext()->id, 10);
}

// With no element to clamp to, ItemAt throws, also after DeleteAll has emptied the list.
TEST(SObjects, EmptyListsRaiseInvalidArgument) {
  SObjects<SText> owning;
  SObList<SText> rows;
  EXPECT_THROW(owning.ItemAt(0), std::invalid_argument);
  EXPECT_THROW(rows.ItemAt(0), std::invalid_argument);
  owning.AddNew();
  owning.DeleteAll();
  EXPECT_EQ(owning.GetCount(), 0);
  EXPECT_THROW(owning.ItemAt(0), std::invalid_argument);
}

TEST(SObjects, SetItemAtOnlyInsideTheList) {
  SObjects<SText> list;
  SText* first = list.AddNew();
  SText* second = list.AddCopy(SText{7, "k", "v", "c"});
  EXPECT_EQ(second->key, "k");
  // Exchanging two elements takes both calls; between them the list holds second twice and first
  // not at all. Unlike ItemAt, SetItemAt refuses a position outside the list.
  EXPECT_TRUE(list.SetItemAt(0, second));
  EXPECT_TRUE(list.SetItemAt(1, first));
  EXPECT_FALSE(list.SetItemAt(2, first));
  EXPECT_FALSE(list.SetItemAt(-1, first));
  EXPECT_EQ(list.ItemAt(0)->id, 7);

  SObList<SText> rows;
  rows.AddTail(first);
  EXPECT_EQ(rows.ItemAt(5), first);
  EXPECT_FALSE(rows.SetItemAt(1, second));
  rows.RemoveAll();
  EXPECT_EQ(rows.GetCount(), 0);
}

// Row lists keep plain pointers to these elements, so growth must not move them.
TEST(SObjects, ElementsKeepTheirAddressesWhileTheListGrows) {
  SObjects<SText> list;
  SText* first = list.AddNew();
  first->value = "first";
  for (int i = 0; i < 20000; ++i) list.AddNew();
  EXPECT_EQ(list.ItemAt(0), first);
  EXPECT_EQ(first->value, "first");
}

// A deferred row list knows its count without being filled; every other use fills it first,
// and dropping its rows drops the fill too.
TEST(SObList, ADeferredListIsFilledByItsFirstUseOtherThanCounting) {
  SText a{1, "", "a", ""}, b{2, "", "b", ""}, c{3, "", "c", ""};
  int fills = 0;
  const auto deferred = [&](SObList<SText>& list) {
    // The count given here must match the rows the fill adds, since GetCount reports it before the
    // fill has run.
    list.Defer(2, [&](SObList<SText>& rows) {
      ++fills;
      rows.AddTail(&a);
      rows.AddTail(&b);
    });
  };
  const std::vector<std::function<void(SObList<SText>&)>> uses = {
      [](SObList<SText>& list) { EXPECT_EQ(list.ItemAt(5)->value, "b"); },
      [&](SObList<SText>& list) {
        EXPECT_TRUE(list.SetItemAt(1, &c));
        EXPECT_EQ(list.ItemAt(1), &c);
      },
      [&](SObList<SText>& list) {
        // The fill has to run before the new row goes in, so that c lands behind a and b and the
        // count is 3.
        list.AddTail(&c);
        EXPECT_EQ(list.GetCount(), 3);
      },
      [](SObList<SText>& list) { EXPECT_EQ(list.Items().size(), 2u); },
      [](SObList<SText>& list) {
        // One key per row, in row order: b has the smaller key and moves to the front.
        std::vector<int32_t> keys{2, 1};
        list.SortByKeys(keys, false);
        EXPECT_EQ(list.ItemAt(0)->value, "b");
      },
  };
  for (size_t use = 0; use < uses.size(); ++use) {
    SCOPED_TRACE(use);
    fills = 0;
    // A fresh list for each use, because a list that has been filled doesn't fill again.
    SObList<SText> list;
    deferred(list);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(fills, 0);
    uses[use](list);
    EXPECT_EQ(fills, 1);
  }
  fills = 0;
  SObList<SText> dropped;
  deferred(dropped);
  dropped.RemoveAll();
  EXPECT_EQ(dropped.GetCount(), 0);
  EXPECT_TRUE(dropped.Items().empty());
  EXPECT_EQ(fills, 0);
}

TEST(SelectionSort, GivesExactlyTheQuadraticOrderOfEqualKeys) {
  std::mt19937 random(7);
  for (bool descending : {false, true}) {
    for (int round = 0; round < 40; ++round) {
      const int n = 1 + static_cast<int>(random() % 60);
      std::vector<int32_t> keys(n);
      // Five different keys over up to 60 rows make ties common, and ties are where another
      // sorting method would differ.
      for (int32_t& key : keys) key = static_cast<int32_t>(random() % 5);
      SObList<SText> rows;
      // Sized once before any address is taken, so the pointers in rows stay valid.
      std::vector<SText> texts(n);
      for (int i = 0; i < n; ++i) {
        texts[i].id = i;
        rows.AddTail(&texts[i]);
      }
      // The sort gets its own copy, so the expected order is worked out from the keys as drawn.
      std::vector<int32_t> sortKeys = keys;
      rows.SortByKeys(sortKeys, descending);
      const std::vector<int> expected = ReferenceOrder(keys, descending);
      for (int i = 0; i < n; ++i) ASSERT_EQ(rows.ItemAt(i)->id, expected[i]) << "round " << round;
    }
  }
}

TEST(SelectionSort, EqualKeysComeOutInTheSwapOrder) {
  // Keys 2a 1 2b 1: step 0 swaps 2a with the first 1, giving 1 2a 2b 1; step 1 swaps 2a with the
  // second 1, giving 1 1 2b 2a, so the two 2s leave in reverse order.
  SObjects<SText> list;
  for (int id : {100, 200, 300, 400}) list.AddNew()->id = id;
  std::vector<int32_t> keys = {2, 1, 2, 1};
  list.SortAscending(keys);
  std::vector<int32_t> ids;
  for (const SText* text : list.Items()) ids.push_back(text->id);
  EXPECT_EQ(ids, (std::vector<int32_t>{200, 400, 300, 100}));
}

}  // namespace
}  // namespace newer
