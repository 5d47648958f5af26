#include "platform/LargeMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

std::atomic<size_t> largeBytes{0};

// From half a huge page on, room is rounded up to whole huge pages: a block sized to fit one
// huge page falls a few bytes short of it.
bool IsLarge(size_t bytes) { return bytes >= kHugePageBytes / 2; }
size_t Rounded(size_t bytes) {
  return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

void* Copied(void* room, size_t bytes, size_t newBytes, size_t alignment) {
  void* moved = AllocateLarge(newBytes, alignment);
  if (room) std::memcpy(moved, room, std::min(bytes, newBytes));
  FreeLarge(room, bytes, alignment);
  return moved;
}

}  // namespace

void* AllocateLarge(size_t bytes, size_t alignment) {
  if (!IsLarge(bytes)) return ::operator new (bytes, std::align_val_t{alignment});
  // Mapped apart from the heap, so that freeing gives the room back at once: in a worker
  // thread's heap it would stay resident, and alignment gaps would stay with it.
  const size_t rounded = Rounded(bytes);
  const size_t mapped = rounded + kHugePageBytes;
  if (rounded < bytes || mapped < rounded) throw std::bad_alloc();
  void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const uintptr_t end = start + mapped;
  if (end > aligned + rounded)
    ::munmap(reinterpret_cast<void*>(aligned + rounded), end - aligned - rounded);
  void* room = reinterpret_cast<void*>(aligned);
  ::madvise(room, rounded, MADV_HUGEPAGE);
  largeBytes.fetch_add(bytes, std::memory_order_relaxed);
  return room;
}

void FreeLarge(void* room, size_t bytes, size_t alignment) noexcept {
  if (!IsLarge(bytes)) {
    ::operator delete (room, std::align_val_t{alignment});
    return;
  }
  if (!room) return;
  ::munmap(room, Rounded(bytes));
  largeBytes.fetch_sub(bytes, std::memory_order_relaxed);
}

size_t LargeBytesInUse() { return largeBytes.load(std::memory_order_relaxed); }

void* ResizeLarge(void* room, size_t bytes, size_t newBytes, size_t alignment) {
  if (!room || !IsLarge(bytes) || !IsLarge(newBytes))
    return Copied(room, bytes, newBytes, alignment);
  const size_t rounded = Rounded(bytes);
  const size_t wanted = Rounded(newBytes);
  if (wanted < newBytes) throw std::bad_alloc();
  if (wanted <= rounded) {
    if (wanted < rounded) ::munmap(static_cast<char*>(room) + wanted, rounded - wanted);
    largeBytes.fetch_add(newBytes - bytes, std::memory_order_relaxed);
    return room;
  }
  // Grown in place when the addresses after it are free; otherwise its pages are moved, not
  // copied, to the start of new room, which keeps them and their huge pages.
  if (::mremap(room, rounded, wanted, 0) != MAP_FAILED) {
    ::madvise(room, wanted, MADV_HUGEPAGE);
    largeBytes.fetch_add(newBytes - bytes, std::memory_order_relaxed);
    return room;
  }
  void* moved = AllocateLarge(newBytes, alignment);
  if (::mremap(room, rounded, rounded, MREMAP_MAYMOVE | MREMAP_FIXED, moved) == MAP_FAILED) {
    std::memcpy(moved, room, rounded);
    ::munmap(room, rounded);
  }
  largeBytes.fetch_sub(bytes, std::memory_order_relaxed);
  return moved;
}

size_t LargeBlockCount(size_t count, size_t elementBytes) {
  if (elementBytes == 0 || count * elementBytes < kHugePageBytes / 4) return count;
  return std::max(count, Rounded(count * elementBytes) / elementBytes);
}

}  // namespace platform
