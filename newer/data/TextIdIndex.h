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

  size_t Count() const { return count_; }
  int32_t IdAt(size_t position) const {
    const Piece& piece = PieceOf(position);
    return piece.ids[position - piece.first];
  }
  // The line of the entry at `position`, without its line break.
  std::string_view LineAt(size_t position) const;

  // The entries of one piece of the lines, indexed on a thread of its own; kept as they are made,
  // since joining them would copy the whole index once more.
  struct Piece {
    size_t first = 0;  // the position of the piece's first entry
    std::vector<int32_t, platform::LargeArrayAllocator<int32_t>> ids;
    std::vector<uint32_t, platform::LargeArrayAllocator<uint32_t>> starts;
    bool opensSection = false;
  };

 private:
  const Piece& PieceOf(size_t position) const {
    size_t at = pieces_.size() - 1;
    while (pieces_[at].first > position) --at;
    return pieces_[at];
  }

  std::string_view lines_;
  std::vector<Piece> pieces_;
  size_t count_ = 0;
};

}  // namespace newer
