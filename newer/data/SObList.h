#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "newer/data/SelectionSort.h"

namespace newer {

// A non-owning, ordered list of pointers into an SObjects list.
//
// A list may be deferred: it is filled the first time it is used, so that a list over elements
// not yet made does not make them.
template <class T>
class SObList {
 public:
  using Filler = std::function<void(SObList& list)>;

  int32_t GetCount() const { return fill_ ? deferredCount_ : static_cast<int32_t>(items_.size()); }

  // The element at `index` clamped into the list.
  T* ItemAt(int32_t index) {
    if (Made().empty()) throw std::invalid_argument("SObList::ItemAt on an empty list");
    if (index < 0) index = 0;
    if (index >= GetCount()) index = GetCount() - 1;
    return items_[static_cast<size_t>(index)];
  }

  bool SetItemAt(int32_t index, T* element) {
    Made();
    if (index < 0 || index >= GetCount()) return false;
    items_[static_cast<size_t>(index)] = element;
    return true;
  }

  void AddTail(T* element) {
    Made();
    items_.push_back(element);
  }
  void RemoveAll() {
    fill_ = nullptr;
    items_.clear();
  }
  void Reserve(size_t count) {
    Made();
    items_.reserve(count);
  }

  const std::vector<T*>& Items() const { return Made(); }

  // Selection sort by a parallel array of keys.
  void SortByKeys(std::vector<int32_t>& keys, bool descending) {
    keys.resize(Made().size());
    SelectionSort(keys, descending,
                  [this](int32_t i, int32_t m) { std::swap(items_[i], items_[m]); });
  }

  // Leaves the list empty until first use, when `fill` fills it with `count` elements; counting
  // them is no use. Only for an empty list.
  void Defer(int32_t count, Filler fill) {
    deferredCount_ = count;
    fill_ = std::move(fill);
  }
  bool IsDeferred() const { return static_cast<bool>(fill_); }

 private:
  // Filling changes nothing a reader could tell apart, so const readers may do it.
  const std::vector<T*>& Made() const {
    if (fill_) {
      SObList& self = const_cast<SObList&>(*this);
      const Filler fill = std::move(self.fill_);
      self.fill_ = nullptr;
      fill(self);
    }
    return items_;
  }

  std::vector<T*> items_;
  Filler fill_;
  int32_t deferredCount_ = 0;
};

}  // namespace newer
