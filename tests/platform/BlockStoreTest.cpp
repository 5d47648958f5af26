#include "platform/BlockStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace platform {
namespace {

// Counts constructions and destructions; a long text makes a leak or a double free visible to
// the sanitizers as well.
struct Counted {
  static inline std::atomic<int> alive{0};
  Counted() { ++alive; }
  ~Counted() { --alive; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  std::string text = std::string(40, 'x');
  size_t id = 0;
};

TEST(BlockStore, KeepsElementsInPlaceAndDestroysEachMadeSlotOnce) {
  for (const size_t count : {size_t{0}, size_t{1}, size_t{5000}, size_t{200000}}) {
    {
      BlockStore<Counted> store;
      std::vector<Counted*> kept;
      for (size_t i = 0; i < count; ++i) {
        Counted* slot = store.Peek();
        slot->id = i;
        if (i % 3 == 0) continue;  // not kept: the next Peek gets the same slot as left
        EXPECT_EQ(store.Peek(), slot);
        store.Take();
        kept.push_back(slot);
      }
      for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i]->id % 3, i % 2 ? 2u : 1u);
      EXPECT_GE(Counted::alive, static_cast<int>(kept.size()));
      EXPECT_LE(Counted::alive, static_cast<int>(kept.size()) + 1);
    }
    EXPECT_EQ(Counted::alive, 0) << count;
  }
}

TEST(BlockStore, AdoptsAnotherStoresElementsWithoutMovingThem) {
  {
    BlockStore<Counted> store, other;
    store.Reserve(3);
    Counted* first = store.Next();
    std::vector<Counted*> adopted;
    for (size_t i = 0; i < 100000; ++i) adopted.push_back(other.Next());
    adopted.back()->id = 7;
    store.Adopt(other);
    EXPECT_EQ(adopted.back()->id, 7u);
    // The adopted store's next slot is the one handed out next; the other starts afresh.
    Counted* after = store.Next();
    EXPECT_NE(after, first);
    EXPECT_NE(other.Next(), nullptr);
    store.Clear();
    EXPECT_EQ(Counted::alive, 1);  // the slot still in `other`
  }
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
}  // namespace platform
