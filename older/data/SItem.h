#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WholeFile.h"

namespace older {

// One record of a data file: one section. Slot i holds the i-th key line of the section; a slot
// with an empty key is not in use.
//
// A loaded record keeps its key lines as bytes of the loaded file until it is first reached
// through its list: opening a large file then costs little more than reading it, and the slots
// of records nobody looks at are never made.
struct SItem {
  explicit SItem(int32_t n) : keys(Slots(n)), values(Slots(n)), comments(Slots(n)) {}
  // No slots yet: a record the reader makes in its list's block storage, to be deferred.
  SItem() : SItem(0) {}

  std::string name;
  std::vector<std::string> keys, values, comments;

  // Leaves the record's `slots` slots unmade until Ready: they are the key lines of `lines`, a
  // part of `file`.
  void Defer(platform::FileBytes file, std::string_view lines, int32_t slots);
  bool IsDeferred() const { return file_ != nullptr; }
  // The key lines not read yet, and how many slots they fill.
  std::string_view DeferredLines() const { return lines_; }
  int32_t DeferredSlots() const { return deferredSlots_; }
  // Makes the slots of a deferred record; nothing for any other.
  void Ready() {
    if (file_) ReadDeferredLines();
  }

 private:
  static size_t Slots(int32_t n) { return n > 0 ? static_cast<size_t>(n) : 0; }
  void ReadDeferredLines();

  platform::FileBytes file_;
  std::string_view lines_;
  int32_t deferredSlots_ = 0;
};

}  // namespace older
