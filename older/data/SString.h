#pragma once

#include <cstdint>
#include <string>

namespace older {

// One entry of the text table.
struct SString {
  int32_t id = 0;
  std::string text;
};

}  // namespace older
