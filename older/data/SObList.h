#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "older/data/SString.h"
#include "platform/BlockStore.h"
#include "platform/LargeMemory.h"
#include "platform/WholeFile.h"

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

// The text table's list. A loaded entry stays a few bytes of the loaded file (its id, where its
// text is and how long) until it is first reached through GetAt or []: the table's lookups and
// saving read ids and texts in place, so a table of a million entries costs little more than its
// file, and only the entries a page shows or an edit changes are ever made.
// Reaching an entry may make it, so the list is for one thread at a time, also when const.
template <>
class SObList<SString> {
 public:
  SObList() = default;
  SObList(const SObList&) = delete;
  SObList& operator=(const SObList&) = delete;
  SObList(SObList&& other) noexcept { Swap(other); }
  SObList& operator=(SObList&& other) noexcept {
    SObList moved(std::move(other));
    Swap(moved);
    return *this;
  }
  ~SObList() { DeleteAll(); }

  int32_t GetCount() const { return static_cast<int32_t>(size_); }

  SString* GetAt(int32_t index) const {
    if (index < 0 || index >= GetCount()) throw std::out_of_range("SObList: no element at index");
    return Made(slots_[static_cast<size_t>(index)]);
  }
  SString& operator[](int32_t index) const { return *Made(slots_[static_cast<size_t>(index)]); }

  // The id and the text of an entry at a checked index, read without making the entry. The text
  // stays valid until the list next changes or makes an entry.
  int32_t IdAt(int32_t index) const {
    const Slot& slot = slots_[static_cast<size_t>(index)];
    return IsDeferred(slot) ? slot.id : AsEntry(slot)->id;
  }
  std::string_view TextAt(int32_t index) const {
    const Slot& slot = slots_[static_cast<size_t>(index)];
    if (IsDeferred(slot)) return {DeferredText(slot), slot.length};
    return AsEntry(slot)->text;
  }

  // The list owns `element` from here on, also when growing the list fails.
  void AddTail(SString* element) { InsertAt(size_, Alone(element)); }
  void AddHead(SString* element) { InsertAt(0, Alone(element)); }
  // After the element at `index`; at the tail when there is no such element.
  void InsertAfter(int32_t index, SString* element) {
    InsertAt(index < 0 || index >= GetCount() ? size_ : static_cast<size_t>(index) + 1,
             Alone(element));
  }

  void RemoveAt(int32_t index) {
    if (index < 0 || index >= GetCount()) throw std::out_of_range("SObList: no element at index");
    const size_t at = static_cast<size_t>(index);
    Drop(slots_[at]);
    std::memmove(slots_ + at, slots_ + at + 1, (size_ - at - 1) * sizeof(Slot));
    --size_;
  }

  void DeleteAll() noexcept {
    // Only entries allocated alone need a walk over the slots.
    for (size_t i = 0; alone_ > 0 && i < size_; ++i) Drop(slots_[i]);
    alone_ = 0;
    deferred_ = 0;
    platform::FreeLarge(slots_, capacity_ * sizeof(Slot), alignof(Slot));
    slots_ = nullptr;
    size_ = capacity_ = 0;
    store_.Clear();
    files_.clear();
  }

  void Reserve(size_t count) { Grow(count); }

  // Loading: room for `count` more entries, then entries whose texts are bytes of `file`, kept
  // alive by the list from here on. Neither may fail once the room is made.
  void ReserveDeferred(size_t count) { Grow(count); }
  void KeepFile(const platform::FileBytes& file) {
    if (file && (files_.empty() || files_.back() != file)) files_.push_back(file);
  }
  void AddDeferred(int32_t id, std::string_view text) {
    if (text.size() > UINT32_MAX) {
      AddTail(new SString{id, std::string(text)});
      return;
    }
    if (size_ == capacity_) Grow(1);
    slots_[size_++] = Slot{(reinterpret_cast<uint64_t>(text.data()) << 1) | kDeferred, id,
                           static_cast<uint32_t>(text.size())};
    ++deferred_;
  }
  // Gives back room reserved and not used.
  void ShrinkToFit() {
    if (capacity_ == size_ || size_ == 0) return;
    try {
      slots_ = static_cast<Slot*>(platform::ResizeLarge(slots_, capacity_ * sizeof(Slot),
                                                        size_ * sizeof(Slot), alignof(Slot)));
      capacity_ = size_;
    } catch (const std::bad_alloc&) {
      // Keeps the room it has.
    }
  }

  // Moves every element of `other` to the end of this list, in order; `other` is left empty.
  void AppendAll(SObList& other) {
    if (size_ == 0 && capacity_ == 0) {
      Swap(other);
      return;
    }
    Grow(other.size_);
    if (other.size_ != 0) std::memcpy(slots_ + size_, other.slots_, other.size_ * sizeof(Slot));
    size_ += other.size_;
    deferred_ += other.deferred_;
    alone_ += other.alone_;
    store_.Adopt(other.store_);
    files_.insert(files_.end(), other.files_.begin(), other.files_.end());
    platform::FreeLarge(other.slots_, other.capacity_ * sizeof(Slot), alignof(Slot));
    other.slots_ = nullptr;
    other.size_ = other.capacity_ = other.deferred_ = other.alone_ = 0;
    other.files_.clear();
  }

 private:
  // `ref` is an entry made in the store, an entry allocated alone (kAlone set), or the address of
  // a text still in the file, shifted up one bit (kDeferred set); then `id` and `length` hold the
  // rest of the entry.
  struct Slot {
    uint64_t ref;
    int32_t id;
    uint32_t length;
  };
  static constexpr uint64_t kDeferred = 1;
  static constexpr uint64_t kAlone = 2;

  static bool IsDeferred(const Slot& slot) { return (slot.ref & kDeferred) != 0; }
  static SString* AsEntry(const Slot& slot) {
    return reinterpret_cast<SString*>(slot.ref & ~kAlone);
  }
  static const char* DeferredText(const Slot& slot) {
    return reinterpret_cast<const char*>(slot.ref >> 1);
  }
  static Slot Alone(SString* element) {
    return Slot{reinterpret_cast<uint64_t>(element) | kAlone, 0, 0};
  }

  SString* Made(Slot& slot) const {
    if (IsDeferred(slot)) {
      SString* entry = store_.Next();
      entry->id = slot.id;
      entry->text.assign(DeferredText(slot), slot.length);
      slot = Slot{reinterpret_cast<uint64_t>(entry), 0, 0};
      // The file's bytes go once no entry needs them.
      if (--deferred_ == 0) files_.clear();
    }
    return AsEntry(slot);
  }

  void Drop(const Slot& slot) noexcept {
    if (IsDeferred(slot)) {
      if (--deferred_ == 0) files_.clear();
    } else if (slot.ref & kAlone) {
      delete AsEntry(slot);
      --alone_;
    }
  }

  void InsertAt(size_t at, Slot slot) {
    ++alone_;
    try {
      if (size_ == capacity_) Grow(1);
    } catch (...) {
      Drop(slot);
      throw;
    }
    std::memmove(slots_ + at + 1, slots_ + at, (size_ - at) * sizeof(Slot));
    slots_[at] = slot;
    ++size_;
  }

  // Room for `more` slots beyond the size; at least doubles, so appending one by one is linear.
  void Grow(size_t more) {
    if (capacity_ - size_ >= more) return;
    const size_t wanted = std::max(size_ + more, std::max<size_t>(16, capacity_ * 2));
    if (wanted > SIZE_MAX / sizeof(Slot)) throw std::bad_alloc();
    // A large table's slots are touched page by page as they are filled: in huge pages, that is
    // a few faults instead of thousands.
    slots_ = static_cast<Slot*>(platform::ResizeLarge(slots_, capacity_ * sizeof(Slot),
                                                      wanted * sizeof(Slot), alignof(Slot)));
    capacity_ = wanted;
  }

  void Swap(SObList& other) noexcept {
    std::swap(slots_, other.slots_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(deferred_, other.deferred_);
    std::swap(alone_, other.alone_);
    std::swap(store_, other.store_);
    std::swap(files_, other.files_);
  }

  Slot* slots_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  // Entries made on first use live in the store; the files hold the texts of those not made yet.
  mutable size_t deferred_ = 0;
  size_t alone_ = 0;
  mutable platform::BlockStore<SString> store_;
  mutable std::vector<platform::FileBytes> files_;
};

}  // namespace older
