#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/BlockStore.h"

namespace older {

// An ordered list that owns its elements. Positions are 0-based; reading one is O(1). Elements
// handed to the list were allocated one by one; elements the list makes itself (AddIf) live in
// its block storage, so that a list of a million costs no million allocations.
template <class T>
class SObList {
 public:
  SObList() = default;
  SObList(const SObList&) = delete;
  SObList& operator=(const SObList&) = delete;
  SObList(SObList&&) noexcept = default;
  SObList& operator=(SObList&&) noexcept = default;
  ~SObList() = default;

  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }

  T* GetAt(int32_t index) const {
    if (index < 0 || index >= GetCount()) throw std::out_of_range("SObList: no element at index");
    return &Prepared(*items_[static_cast<size_t>(index)]);
  }

  // The element at an index the caller has checked; no bounds test.
  T& operator[](int32_t index) const { return Prepared(*items_[static_cast<size_t>(index)]); }

  // The element as stored, for a reader that knows how to handle one not made yet.
  const T& Unprepared(int32_t index) const { return *items_[static_cast<size_t>(index)]; }

  // The list owns `element` from here on, also when growing the list fails.
  void AddTail(T* element) { items_.push_back(Owned(element)); }

  void AddHead(T* element) { items_.insert(items_.begin(), Owned(element)); }

  // After the element at `index`; at the tail when there is no such element.
  void InsertAfter(int32_t index, T* element) {
    Owned owned(element);
    if (index < 0 || index >= GetCount()) {
      items_.push_back(std::move(owned));
    } else {
      items_.insert(items_.begin() + index + 1, std::move(owned));
    }
  }

  // An element the list made itself keeps its slot in the storage until the list is cleared.
  void RemoveAt(int32_t index) {
    if (index < 0 || index >= GetCount()) throw std::out_of_range("SObList: no element at index");
    items_.erase(items_.begin() + index);
  }

  void DeleteAll() {
    items_.clear();
    store_.Clear();
  }

  void Reserve(size_t count) { items_.reserve(count); }

  // Fills the next free slot of the list's storage with `fill` and keeps it as the last element
  // when `fill` says so; a slot not kept is handed to the next call as `fill` left it.
  template <class Fill>
  T* AddIf(Fill&& fill) {
    T* slot = store_.Peek();
    if (!fill(*slot)) return nullptr;
    items_.push_back(Owned(slot, Release{false}));
    store_.Take();
    return slot;
  }

  // Moves every element of `other` to the end of this list, in order; `other` is left empty.
  void AppendAll(SObList& other) {
    items_.reserve(items_.size() + other.items_.size());
    store_.Adopt(other.store_);
    items_.insert(items_.end(), std::make_move_iterator(other.items_.begin()),
                  std::make_move_iterator(other.items_.end()));
    other.items_.clear();
  }

 private:
  // Deletes an element allocated on its own; one in the block storage goes with the storage.
  struct Release {
    bool allocatedAlone = true;
    void operator()(T* element) const noexcept {
      if (allocatedAlone) delete element;
    }
  };
  using Owned = std::unique_ptr<T, Release>;

  // Elements that are made on first use (records still in the loaded file) are made here.
  static T& Prepared(T& element) {
    if constexpr (requires { element.Ready(); }) element.Ready();
    return element;
  }

  platform::BlockStore<T> store_;
  std::vector<Owned> items_;
};

}  // namespace older
