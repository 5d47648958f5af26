#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace older {

// One record of a data file: one section. Slot i holds the i-th key line of the section; a slot
// with an empty key is not in use.
struct SItem {
  explicit SItem(int32_t n) : keys(Slots(n)), values(Slots(n)), comments(Slots(n)) {}

  std::string name;
  std::vector<std::string> keys, values, comments;

 private:
  static size_t Slots(int32_t n) { return n > 0 ? static_cast<size_t>(n) : 0; }
};

}  // namespace older
