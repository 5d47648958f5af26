#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

// Every text of 1 to `maxLength` bytes drawn from `alphabet`, one per line; lines end in LF and
// CR LF by turns.
inline std::string EveryShortLine(std::string_view alphabet, size_t maxLength) {
  std::string lines;
  for (size_t length = 1; length <= maxLength; ++length) {
    size_t combinations = 1;
    for (size_t i = 0; i < length; ++i) combinations *= alphabet.size();
    for (size_t n = 0; n < combinations; ++n) {
      for (size_t i = 0, code = n; i < length; ++i, code /= alphabet.size())
        lines += alphabet[code % alphabet.size()];
      lines += n % 2 ? "\r\n" : "\n";
    }
  }
  return lines;
}

}  // namespace testsupport
