#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A character a conversion could not carry over: its mapped form is missing from the target code
// page, so the text holds the source character instead, or "?" where the target lacks that too.
struct ConversionLoss {
  size_t text = 0;      // index of the text among those converted together (0 for one text)
  size_t position = 0;  // index of the character within its text, counted in characters
  char32_t source = 0;  // U+FFFD for bytes the source code page does not define
  char32_t mapped = 0;  // what the source character maps to
  bool question = false;

  bool operator==(const ConversionLoss&) const = default;
};

// The losses of one or more conversions: every lost character is counted, and the first `limit`
// of them, in the order of the texts and their characters, are described.
struct ConversionReport {
  explicit ConversionReport(size_t limit = SIZE_MAX) : limit(limit) {}

  size_t limit;
  size_t lost = 0;
  std::vector<ConversionLoss> losses;

  void Add(const ConversionLoss& loss) {
    ++lost;
    if (losses.size() < limit) losses.push_back(loss);
  }
};

// Big5 Traditional bytes as GBK Simplified bytes: decoded from code page 950, mapped to Simplified
// phrase by phrase, encoded in code page 936. A mapped character GBK lacks falls back to the
// source character, and only where GBK lacks that too becomes "?".
std::string TraditionalBig5ToSimplifiedGbk(std::string_view big5);

// GBK Simplified bytes as Big5 Traditional bytes, with the same fallback against code page 950.
std::string SimplifiedGbkToTraditionalBig5(std::string_view gbk);

// The same, adding what could not be converted to `report`.
std::string TraditionalBig5ToSimplifiedGbk(std::string_view big5, ConversionReport& report);
std::string SimplifiedGbkToTraditionalBig5(std::string_view gbk, ConversionReport& report);

// The same conversions for a caller that converts many texts one at a time (a grid converting
// what it shows as it scrolls): after the first few hundred, the character table is made on
// another thread, and once it is made, the texts it maps skip the phrase mapping. The results
// equal those above.
std::string TraditionalBig5ToSimplifiedGbkOneOfMany(std::string_view big5);
std::string SimplifiedGbkToTraditionalBig5OneOfMany(std::string_view gbk);

// The same conversions for many texts at once, in place; the results equal the one-by-one ones.
void TraditionalBig5ToSimplifiedGbk(std::vector<std::string*>& texts);
void SimplifiedGbkToTraditionalBig5(std::vector<std::string*>& texts);

// The same, adding what could not be converted to `report`, each loss naming its text by its
// index in `texts`.
void TraditionalBig5ToSimplifiedGbk(std::vector<std::string*>& texts, ConversionReport& report);
void SimplifiedGbkToTraditionalBig5(std::vector<std::string*>& texts, ConversionReport& report);

}  // namespace platform
