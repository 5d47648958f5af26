#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Decimal conversion as the C run-time's atoi does it: leading white space skipped, an optional
// sign, then digits; anything else ends the number, and no digits give 0. Values beyond the
// 32-bit range saturate at INT32_MIN / INT32_MAX.
int32_t AtoI(std::string_view text);

// The "%d" form of a number.
std::string FormatInt(int64_t value);

// How many characters the "%d" form of `value` has (as std::to_chars writes it).
inline size_t DecimalLength(int32_t value) {
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  size_t length = value < 0 ? 2 : 1;
  for (; magnitude >= 10; magnitude /= 10) ++length;
  return length;
}

// Whether the text, C white space around it aside, is a whole number with an optional sign:
// what integer columns take from a paste or an import.
bool IsWholeNumber(std::string_view text);

// Whether the text, white space around it aside, is a finite decimal number with an optional
// sign (no "inf" or "nan", which the game's readers take as 0): what float columns take.
bool IsDecimalNumber(std::string_view text);

}  // namespace platform
