#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/LargeMemory.h"

namespace newer {

// The ids of a text table's entries and where their lines start, in file order: texts can be
// found by id before the entries are made, at eight bytes an entry instead of a made entry's
// hundred and more.
class TextIdIndex {
 public:
  // Indexes the entry lines of `lines`, the lines after a text section's header. False, with
  // the index left empty, when they open another section (the entries are then made at once)
  // or are too long for 32-bit positions.
  bool Build(std::string_view lines);
  void Clear();

  size_t Count() const { return ids_.size(); }
  int32_t IdAt(size_t position) const { return ids_[position]; }
  // The line of the entry at `position`, without its line break.
  std::string_view LineAt(size_t position) const;

 private:
  std::string_view lines_;
  std::vector<int32_t, platform::LargeArrayAllocator<int32_t>> ids_;
  std::vector<uint32_t, platform::LargeArrayAllocator<uint32_t>> starts_;
};

}  // namespace newer
