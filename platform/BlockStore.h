#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Storage for the elements of an owning list: elements live in a few large blocks instead of
// one allocation each, and never move, so pointers to them stay valid until Clear.
template <class T>
class BlockStore {
 public:
  // Makes room for `count` more elements in one block, so a known batch wastes no slots.
  void Reserve(size_t count) {
    if (capacity_ - used_ < count) NewBlock(count);
  }

  // A default-constructed element in the next free slot.
  T* Next() {
    T* slot = Peek();
    Take();
    return slot;
  }

  // The next free slot, for a caller that decides only after filling it whether to keep it: Take
  // keeps it, otherwise the next Peek hands out the same slot again, as the caller left it.
  T* Peek() {
    if (blocks_.empty() || used_ == capacity_)
      NewBlock(std::clamp(total_ / 2, kMinBlock, kMaxBlock));
    return blocks_.back().get() + used_;
  }
  void Take() {
    ++used_;
    ++total_;
  }

  // Takes over every block of `other`, which is left empty. The next free slot is then `other`'s.
  void Adopt(BlockStore& other) {
    if (other.blocks_.empty()) return;
    blocks_.insert(blocks_.end(), std::make_move_iterator(other.blocks_.begin()),
                   std::make_move_iterator(other.blocks_.end()));
    used_ = other.used_;
    capacity_ = other.capacity_;
    total_ += other.total_;
    other.Clear();
  }

  void Clear() {
    blocks_.clear();
    used_ = capacity_ = total_ = 0;
  }

 private:
  static constexpr size_t kMinBlock = 8;
  static constexpr size_t kMaxBlock = 4096;

  // Each element is constructed once, not zeroed first as well.
  void NewBlock(size_t count) {
    blocks_.push_back(std::make_unique_for_overwrite<T[]>(count));
    used_ = 0;
    capacity_ = count;
  }

  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t used_ = 0;
  size_t capacity_ = 0;
  size_t total_ = 0;
};

}  // namespace platform
