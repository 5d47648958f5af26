#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace newer {

// A character a whole-document conversion could not carry over, with where the user finds it:
// a data file's record (`row`) and column (`key`), or a text table's entry (`id`).
struct SConversionLoss {
  enum Field : int32_t { kKey, kValue, kComment };

  int32_t section = 0;  // index of the section in file order
  int32_t entry = 0;    // index of the entry in its section
  Field field = kValue;
  std::string row;        // the section's name
  std::string key;        // the entry's key as the conversion left it
  int32_t id = 0;         // the entry's id
  int32_t position = 0;   // index of the character in the field, counted in characters
  char32_t source = 0;    // U+FFFD for bytes the source code page does not define
  char32_t mapped = 0;    // what the source character maps to, which the target lacks
  bool question = false;  // "?" took its place; otherwise the source character stayed
};

// Every lost character counted, the first `limit` described in file order.
struct SConversionReport {
  explicit SConversionReport(size_t limit = SIZE_MAX) : limit(limit) {}

  size_t limit;
  size_t lost = 0;
  std::vector<SConversionLoss> losses;
};

}  // namespace newer
