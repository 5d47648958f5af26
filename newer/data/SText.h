#pragma once

#include <cstdint>
#include <string>

namespace newer {

// One entry of a section: a data file's key, value and comment, or a text table's id, text and
// note. Strings hold the file's bytes unconverted.
struct SText {
  int32_t id = 0;
  std::string key, value, comment;
};

}  // namespace newer
