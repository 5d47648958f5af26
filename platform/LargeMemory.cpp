#include "platform/LargeMemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

// From half a huge page on, room is rounded up to whole huge pages: a block sized to fit one
// huge page falls a few bytes short of it.
bool IsLarge(size_t bytes) { return bytes >= kHugePageBytes / 2; }
size_t Rounded(size_t bytes) {
  return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

}  // namespace

void* AllocateLarge(size_t bytes, size_t alignment) {
  if (!IsLarge(bytes)) return ::operator new (bytes, std::align_val_t{alignment});
  // Mapped apart from the heap, so that freeing gives the room back at once: in a worker
  // thread's heap it would stay resident, and alignment gaps would stay with it.
  const size_t rounded = Rounded(bytes);
  const size_t mapped = rounded + kHugePageBytes;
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
  return room;
}

void FreeLarge(void* room, size_t bytes, size_t alignment) noexcept {
  if (!IsLarge(bytes)) {
    ::operator delete (room, std::align_val_t{alignment});
    return;
  }
  if (room) ::munmap(room, Rounded(bytes));
}

}  // namespace platform
