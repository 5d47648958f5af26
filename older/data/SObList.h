#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace older {

// An ordered list that owns its elements. Positions are 0-based; reading one is O(1).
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
  void AddTail(T* element) { items_.push_back(std::unique_ptr<T>(element)); }

  void AddHead(T* element) { items_.insert(items_.begin(), std::unique_ptr<T>(element)); }

  // After the element at `index`; at the tail when there is no such element.
  void InsertAfter(int32_t index, T* element) {
    std::unique_ptr<T> owned(element);
    if (index < 0 || index >= GetCount()) {
      items_.push_back(std::move(owned));
    } else {
      items_.insert(items_.begin() + index + 1, std::move(owned));
    }
  }

  void DeleteAll() { items_.clear(); }

  void Reserve(size_t count) { items_.reserve(count); }

 private:
  // Elements that are made on first use (records still in the loaded file) are made here.
  static T& Prepared(T& element) {
    if constexpr (requires { element.Ready(); }) element.Ready();
    return element;
  }

  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace older
