/*
 * Exercises memory blocks whose size and alignment the caller passes again at every resize and
 * free. Blocks are filled with a position-dependent pattern, resized, compared and overwritten,
 * and the count of large bytes in use is followed from allocation to release. The last test covers
 * how a block count is rounded up to fill whole huge pages.
 */
#include "platform/LargeMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

// 4096 * 7 is a multiple of 256, so the first term alone would repeat on every 4096-byte page;
// adding the page number makes neighbouring pages differ, so a page moved to its neighbour's place
// shows.
unsigned char Pattern(size_t at) { return static_cast<unsigned char>(at * 7 + at / 4096); }

TEST(LargeMemory, ResizingKeepsTheBytesBetweenSmallAndLargeRoom) {
  struct Case {
    size_t from;
    size_t to;
  };
  // Small (heap) and large (mapped) room, grown and shrunk across and within both, also from a
  // size that is not a whole number of huge pages and across several of them.
  const Case cases[] = {{100, 5000},
                        {5000, 100},
                        {100, 3 * kMiB},
                        {3 * kMiB, 100},
                        {kMiB, 9 * kMiB + 5},
                        {9 * kMiB + 5, kMiB},
                        {3 * kMiB, 3 * kMiB + 1},
                        {6 * kMiB, 2 * kMiB},
                        {kMiB / 2, kMiB / 2 - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    auto* room = static_cast<unsigned char*>(AllocateLarge(c.from, 16));
    for (size_t i = 0; i < c.from; ++i) room[i] = Pattern(i);
    room = static_cast<unsigned char*>(ResizeLarge(room, c.from, c.to, 16));
    const size_t kept = c.from < c.to ? c.from : c.to;
    size_t wrong = 0;
    // Counting the mismatches gives one failure per case instead of one for every wrong byte.
    for (size_t i = 0; i < kept; ++i) wrong += room[i] != Pattern(i);
    EXPECT_EQ(wrong, 0u);
    if (c.to >= kHugePageBytes / 2) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(room) % kHugePageBytes, 0u);
    }
    // All of the new room can be written.
    std::memset(room, 0xAB, c.to);
    FreeLarge(room, c.to, 16);
  }
}

TEST(LargeMemory, CountsTheLargeRoomAskedForUntilItIsFreed) {
  const size_t before = LargeBytesInUse();
  void* room = AllocateLarge(3 * kMiB, 16);
  EXPECT_EQ(LargeBytesInUse(), before + 3 * kMiB);
  room = ResizeLarge(room, 3 * kMiB, 9 * kMiB + 5, 16);
  // The count follows the exact size asked for, with the odd 5 bytes and no rounding to pages.
  EXPECT_EQ(LargeBytesInUse(), before + 9 * kMiB + 5);
  room = ResizeLarge(room, 9 * kMiB + 5, kMiB, 16);
  EXPECT_EQ(LargeBytesInUse(), before + kMiB);
  room = ResizeLarge(room, kMiB, 100, 16);
  // At 100 bytes the room is no longer large, so it leaves the count before it is freed.
  EXPECT_EQ(LargeBytesInUse(), before);
  FreeLarge(room, 100, 16);
  EXPECT_EQ(LargeBytesInUse(), before);
}

TEST(LargeMemory, ResizingNothingAllocates) {
  auto* room = static_cast<char*>(ResizeLarge(nullptr, 0, 4 * kMiB, 16));
  room[4 * kMiB - 1] = 'x';
  FreeLarge(room, 4 * kMiB, 16);
}

TEST(LargeMemory, BlocksFromAQuarterOfAHugePageOnFillWholeHugePages) {
  EXPECT_EQ(LargeBlockCount(100, 40), 100u);
  EXPECT_EQ(LargeBlockCount(kHugePageBytes / 4 / 64 - 1, 64), kHugePageBytes / 4 / 64 - 1);
  EXPECT_EQ(LargeBlockCount(kHugePageBytes / 4 / 64, 64), kHugePageBytes / 64);
  EXPECT_EQ(LargeBlockCount(kHugePageBytes / 40, 40), kHugePageBytes / 40);
  EXPECT_EQ(LargeBlockCount(3 * kHugePageBytes / 48, 48), 3 * kHugePageBytes / 48);
  // One block more than three huge pages hold spills into a fourth, so the count grows to fill all
  // four.
  EXPECT_EQ(LargeBlockCount(3 * kHugePageBytes / 48 + 1, 48), 4 * kHugePageBytes / 48);
}

}  // namespace
}  // namespace platform
