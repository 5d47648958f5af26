#include "platform/LargeMemory.h"

#include <algorithm>
#include <cstdlib>

#include "platform/WholeFile.h"

namespace platform {

namespace {

// From half a huge page on, room is rounded up to whole huge pages: a block sized to fit one
// huge page falls a few bytes short of it.
bool IsLarge(size_t bytes) { return bytes >= kHugePageBytes / 2; }

}  // namespace

void* AllocateLarge(size_t bytes, size_t alignment) {
  if (!IsLarge(bytes)) return ::operator new (bytes, std::align_val_t{alignment});
  const size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  void* room = std::aligned_alloc(std::max(kHugePageBytes, alignment), rounded);
  if (!room) throw std::bad_alloc();
  AdviseHugePages(room, rounded);
  return room;
}

void FreeLarge(void* room, size_t bytes, size_t alignment) noexcept {
  if (!IsLarge(bytes)) {
    ::operator delete (room, std::align_val_t{alignment});
    return;
  }
  std::free(room);
}

}  // namespace platform
