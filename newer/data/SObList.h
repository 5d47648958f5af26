#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "newer/data/SelectionSort.h"

namespace newer {

// A non-owning, ordered list of pointers into an SObjects list.
template <class T>
class SObList {
 public:
  int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }

  // The element at `index` clamped into the list.
  T* ItemAt(int32_t index) {
    if (items_.empty()) throw std::invalid_argument("SObList::ItemAt on an empty list");
    if (index < 0) index = 0;
    if (index >= GetCount()) index = GetCount() - 1;
    return items_[static_cast<size_t>(index)];
  }

  bool SetItemAt(int32_t index, T* element) {
    if (index < 0 || index >= GetCount()) return false;
    items_[static_cast<size_t>(index)] = element;
    return true;
  }

  void AddTail(T* element) { items_.push_back(element); }
  void RemoveAll() { items_.clear(); }
  void Reserve(size_t count) { items_.reserve(count); }

  const std::vector<T*>& Items() const { return items_; }

  // Selection sort by a parallel array of keys.
  void SortByKeys(std::vector<int32_t>& keys, bool descending) {
    keys.resize(items_.size());
    SelectionSort(keys, descending,
                  [this](int32_t i, int32_t m) { std::swap(items_[i], items_[m]); });
  }

 private:
  std::vector<T*> items_;
};

}  // namespace newer
