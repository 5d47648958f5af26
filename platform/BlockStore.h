#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/LargeMemory.h"
#include "platform/Parallel.h"

namespace platform {

// Storage for the elements of an owning list: elements live in a few large blocks instead of
// one allocation each, and never move, so pointers to them stay valid until Clear. A slot is
// constructed when it is first handed out, so that it is written while in the cache.
template <class T>
class BlockStore {
 public:
  // Makes room for `count` more elements in one block, so a known batch wastes no slots.
  void Reserve(size_t count) {
    if (blocks_.empty() || blocks_.back().Room() < count) NewBlock(count);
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
    if (blocks_.empty() || blocks_.back().Room() == 0) {
      // A long list takes huge-page blocks as soon as it has outgrown a quarter of one.
      NewBlock(LargeBlockCount(std::clamp(total_ / 2, kMinBlock, kMaxBlock), sizeof(T)));
    }
    return blocks_.back().Peek();
  }
  void Take() {
    blocks_.back().Take();
    ++total_;
  }

  // Takes over every block of `other`, which is left empty. The next free slot is then `other`'s.
  void Adopt(BlockStore& other) {
    if (other.blocks_.empty()) return;
    blocks_.insert(blocks_.end(), std::make_move_iterator(other.blocks_.begin()),
                   std::make_move_iterator(other.blocks_.end()));
    total_ += other.total_;
    other.Clear();
  }

  // A large store is torn down on two threads: destroying a million elements means reading every
  // one of them again.
  void Clear() noexcept {
    if (total_ >= kElementsForTwoThreads && blocks_.size() >= 2) {
      try {
        const size_t half = blocks_.size() / 2;
        RunAtOnce(2, [&](size_t part) {
          const size_t end = part == 0 ? half : blocks_.size();
          for (size_t i = part == 0 ? 0 : half; i < end; ++i) blocks_[i].Release();
        });
      } catch (...) {
        // Whatever was not released yet goes with the blocks below.
      }
    }
    blocks_.clear();
    total_ = 0;
  }

 private:
  static constexpr size_t kMinBlock = 8;
  static constexpr size_t kMaxBlock = 4096;
  static constexpr size_t kElementsForTwoThreads = size_t{1} << 16;

  // Room for `capacity` elements, of which the first `made` are constructed and the first
  // `taken` belong to the list.
  class Block {
   public:
    explicit Block(size_t capacity)
        : slots_(static_cast<T*>(AllocateLarge(capacity * sizeof(T), alignof(T)))),
          capacity_(capacity) {}
    Block(Block&& other) noexcept
        : slots_(std::exchange(other.slots_, nullptr)),
          capacity_(std::exchange(other.capacity_, 0)),
          made_(std::exchange(other.made_, 0)),
          taken_(std::exchange(other.taken_, 0)) {}
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    Block& operator=(Block&& other) noexcept {
      std::swap(slots_, other.slots_);
      std::swap(capacity_, other.capacity_);
      std::swap(made_, other.made_);
      std::swap(taken_, other.taken_);
      return *this;
    }
    ~Block() { Release(); }

    // Destroys the elements and frees the room; the block is then empty.
    void Release() noexcept {
      if (!slots_) return;
      std::destroy_n(slots_, made_);
      FreeLarge(slots_, capacity_ * sizeof(T), alignof(T));
      slots_ = nullptr;
      capacity_ = made_ = taken_ = 0;
    }

    size_t Room() const { return capacity_ - taken_; }
    T* Peek() {
      if (made_ == taken_) {
        ::new (static_cast<void*>(slots_ + made_)) T();
        ++made_;
      }
      return slots_ + taken_;
    }
    void Take() { ++taken_; }

   private:
    T* slots_;
    size_t capacity_;
    size_t made_ = 0;
    size_t taken_ = 0;
  };

  void NewBlock(size_t count) { blocks_.emplace_back(count); }

  std::vector<Block> blocks_;
  size_t total_ = 0;
};

}  // namespace platform
