#pragma once

#include <cstddef>
#include <new>

namespace platform {

// Large arrays are backed by huge pages where the system allows it: on a virtual machine the
// first touch of each 4 KiB page costs tens of microseconds, far more than filling the page, so a
// fresh process loading a big game spends most of its time on them otherwise.
inline constexpr size_t kHugePageBytes = size_t{2} << 20;

// Room for `bytes` with `alignment`; from half a huge page on, whole huge pages advised to be
// backed as such. Throws std::bad_alloc. Free it with FreeLarge and the same arguments.
void* AllocateLarge(size_t bytes, size_t alignment);
void FreeLarge(void* room, size_t bytes, size_t alignment) noexcept;

// The bytes asked for in large room not freed yet (small room is counted by the heap), for
// telling the size of a model.
size_t LargeBytesInUse();

// `room` from AllocateLarge(bytes, alignment) (or null) made room for `newBytes`, keeping its
// first bytes; large room shrinks and grows without copying. Throws std::bad_alloc, leaving
// `room` as it was; otherwise `room` belongs to the result.
void* ResizeLarge(void* room, size_t bytes, size_t newBytes, size_t alignment);

// How many elements of `elementBytes` to give a block asked to hold `count`: from a quarter of a
// huge page on, as many as fill its whole huge pages.
size_t LargeBlockCount(size_t count, size_t elementBytes);

// A std::allocator for arrays that may grow large (indexes over a whole file).
template <class T>
struct LargeArrayAllocator {
  using value_type = T;
  LargeArrayAllocator() = default;
  template <class U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) {}
  T* allocate(size_t count) {
    if (count > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLarge(count * sizeof(T), alignof(T)));
  }
  void deallocate(T* room, size_t count) noexcept {
    FreeLarge(room, count * sizeof(T), alignof(T));
  }
  template <class U>
  bool operator==(const LargeArrayAllocator<U>&) const {
    return true;
  }
};

}  // namespace platform
