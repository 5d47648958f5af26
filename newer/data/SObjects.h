#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "newer/data/SelectionSort.h"
#include "platform/BlockStore.h"
#include "platform/WholeFile.h"

namespace newer {

// An owning, ordered list of elements with a walk cursor. The list deletes every element it
// created; SetItemAt only rearranges pointers and changes no ownership.
//
// A list may be deferred: its elements are still lines of a loaded file and are made by a
// filler the first time the list is used, so that opening a large file costs little more than
// reading it.
template <class T>
class SObjects {
 public:
  using Filler = void (*)(SObjects& list, std::string_view lines);

  SObjects() = default;
  SObjects(const SObjects&) = delete;
  SObjects& operator=(const SObjects&) = delete;
  ~SObjects() { DeleteAll(); }

  int32_t GetCount() const { return static_cast<int32_t>(Made().size()); }

  // The element at `index` clamped into the list; the cursor stays on it.
  T* ItemAt(int32_t index) {
    if (Made().empty()) throw std::invalid_argument("SObjects::ItemAt on an empty list");
    cursor_ = Clamp(index);
    return items_[static_cast<size_t>(cursor_)];
  }

  bool SetItemAt(int32_t index, T* element) {
    if (index < 0 || index >= GetCount()) return false;
    items_[static_cast<size_t>(index)] = element;
    return true;
  }

  T* AddNew() {
    Made();
    return Append(store_.Next());
  }

  T* AddCopy(const T& element) {
    Made();
    T* added = store_.Next();
    *added = element;
    return Append(added);
  }

  T* AddMoved(T&& element) {
    Made();
    T* added = store_.Next();
    *added = std::move(element);
    return Append(added);
  }

  // Fills the next free slot with `fill` and keeps it as the last element when `fill` says so;
  // a slot not kept is handed to the next call as `fill` left it.
  template <class Fill>
  T* AddIf(Fill&& fill) {
    Made();
    T* slot = store_.Peek();
    if (!fill(*slot)) return nullptr;
    Append(slot);
    store_.Take();
    return slot;
  }

  // Moves every element of `other` to the end of this list, in order; `other` is left empty.
  void AppendAll(SObjects& other) {
    Made();
    other.Made();
    items_.reserve(items_.size() + other.items_.size());
    store_.Adopt(other.store_);
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    other.items_.clear();
    other.cursor_ = -1;
  }

  // Room for `count` more elements, allocated together.
  void Reserve(size_t count) {
    Made();
    items_.reserve(items_.size() + count);
    store_.Reserve(count);
  }

  void DeleteAll() {
    items_.clear();
    items_.shrink_to_fit();
    store_.Clear();
    cursor_ = -1;
    file_.reset();
    lines_ = {};
  }

  // Leaves the list's elements unmade until first use: `fill` then makes them from `lines`, a
  // part of `file`. Only for an empty list.
  void Defer(platform::FileBytes file, std::string_view lines, Filler fill) {
    file_ = std::move(file);
    lines_ = lines;
    fill_ = fill;
  }
  bool IsDeferred() const { return file_ != nullptr; }
  std::string_view DeferredLines() const { return lines_; }

  // Sequential walk: the element at the cursor, then the cursor moves on; null at the end.
  void ResetCursor() { cursor_ = -1; }
  T* GetNext() {
    Made();
    const size_t next = cursor_ < 0 ? 0 : static_cast<size_t>(cursor_);
    if (next >= items_.size()) return nullptr;
    cursor_ = static_cast<int32_t>(next + 1);
    return items_[next];
  }

  const std::vector<T*>& Items() const { return Made(); }

  // Selection sort by a parallel array of keys, ascending.
  void SortAscending(std::vector<int32_t>& keys) {
    keys.resize(Made().size());
    SelectionSort(keys, false, [this](int32_t i, int32_t m) { std::swap(items_[i], items_[m]); });
  }

 private:
  // The elements, made first when the list is deferred. Making them changes nothing a reader
  // could tell apart, so const readers may do it.
  const std::vector<T*>& Made() const {
    if (file_) const_cast<SObjects*>(this)->MakeDeferred();
    return items_;
  }
  void MakeDeferred() {
    const platform::FileBytes file = std::move(file_);
    const std::string_view lines = lines_;
    file_.reset();
    lines_ = {};
    fill_(*this, lines);
  }

  int32_t Clamp(int32_t index) const {
    if (index < 0) return 0;
    return index >= GetCount() ? GetCount() - 1 : index;
  }

  T* Append(T* element) {
    items_.push_back(element);
    return element;
  }

  std::vector<T*> items_;
  platform::BlockStore<T> store_;
  int32_t cursor_ = -1;
  platform::FileBytes file_;
  std::string_view lines_;
  Filler fill_ = nullptr;
};

}  // namespace newer
