#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace older {

// The description of a data file's columns. Copying keeps the arrays' sizes equal to count.
struct SColumnSet {
  std::string type, caption, section;
  std::vector<std::string> captions;
  int32_t count = 0;
  std::vector<int32_t> categories, kinds;  // kinds: 0 integer, 1 string, 2 float

  // n empty captions, no categories, all integer kinds; a negative n changes nothing.
  void Resize(int32_t n);
};

}  // namespace older
