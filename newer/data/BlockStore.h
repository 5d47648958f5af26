#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace newer {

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
    if (used_ == capacity_) NewBlock(std::clamp(total_ / 2, kMinBlock, kMaxBlock));
    ++total_;
    return blocks_.back().get() + used_++;
  }

  void Clear() {
    blocks_.clear();
    used_ = capacity_ = total_ = 0;
  }

 private:
  static constexpr size_t kMinBlock = 8;
  static constexpr size_t kMaxBlock = 4096;

  void NewBlock(size_t count) {
    blocks_.push_back(std::make_unique<T[]>(count));
    used_ = 0;
    capacity_ = count;
  }

  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t used_ = 0;
  size_t capacity_ = 0;
  size_t total_ = 0;
};

}  // namespace newer
