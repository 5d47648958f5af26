#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "newer/data/BlockStore.h"
#include "newer/data/SelectionSort.h"

namespace newer {

// An owning, ordered list of elements with a walk cursor. The list deletes every element it
// created; SetItemAt only rearranges pointers and changes no ownership.
template <class T>
class SObjects {
 public:
  SObjects() = default;
  SObjects(const SObjects&) = delete;
  SObjects& operator=(const SObjects&) = delete;
  ~SObjects() { DeleteAll(); }

  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }

  // The element at `index` clamped into the list; the cursor stays on it.
  T* ItemAt(int32_t index) {
    if (items_.empty()) throw std::invalid_argument("SObjects::ItemAt on an empty list");
    cursor_ = Clamp(index);
    return items_[static_cast<size_t>(cursor_)];
  }

  bool SetItemAt(int32_t index, T* element) {
    if (index < 0 || index >= GetCount()) return false;
    items_[static_cast<size_t>(index)] = element;
    return true;
  }

  T* AddNew() { return Append(store_.Next()); }

  T* AddCopy(const T& element) {
    T* added = store_.Next();
    *added = element;
    return Append(added);
  }

  T* AddMoved(T&& element) {
    T* added = store_.Next();
    *added = std::move(element);
    return Append(added);
  }

  // Room for `count` more elements, allocated together.
  void Reserve(size_t count) {
    items_.reserve(items_.size() + count);
    store_.Reserve(count);
  }

  void DeleteAll() {
    items_.clear();
    items_.shrink_to_fit();
    store_.Clear();
    cursor_ = -1;
  }

  // Sequential walk: the element at the cursor, then the cursor moves on; null at the end.
  void ResetCursor() { cursor_ = -1; }
  T* GetNext() {
    const size_t next = cursor_ < 0 ? 0 : static_cast<size_t>(cursor_);
    if (next >= items_.size()) return nullptr;
    cursor_ = static_cast<int32_t>(next + 1);
    return items_[next];
  }

  const std::vector<T*>& Items() const { return items_; }

  // Selection sort by a parallel array of keys, ascending.
  void SortAscending(std::vector<int32_t>& keys) {
    keys.resize(items_.size());
    SelectionSort(keys, false, [this](int32_t i, int32_t m) { std::swap(items_[i], items_[m]); });
  }

 private:
  int32_t Clamp(int32_t index) const {
    if (index < 0) return 0;
    return index >= GetCount() ? GetCount() - 1 : index;
  }

  T* Append(T* element) {
    items_.push_back(element);
    return element;
  }

  std::vector<T*> items_;
  BlockStore<T> store_;
  int32_t cursor_ = -1;
};

}  // namespace newer
