/*
 * Turns typed cell text into the form its column stores, and reads text as a whole number with 0
 * as the fallback. Floats go through LeadingNumber, are narrowed to single precision and printed
 * by FormatShortest; a column kind without a case of its own keeps its text unchanged.
 */
#include "older/ui/CellValue.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/Decimal.h"

namespace orvoini {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// atof semantics without the C locale's say in the decimal point.
double LeadingNumber(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && IsBlank(*first)) ++first;
  bool negative = false;
  if (first != last && (*first == '+' || *first == '-')) {
    negative = *first == '-';
    ++first;
  }
  // One sign is already consumed, and from_chars would accept a further minus: without this check
  // "+-5" would give -5 instead of 0.
  if (first != last && (*first == '+' || *first == '-')) return 0.0;
  double value = 0.0;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) return 0.0;
  if (result.ec == std::errc::result_out_of_range) value = HUGE_VAL;
  return negative ? -value : value;
}

// Six significant digits without trailing zeros: 0.1f prints as 0.1, and 1234567 as 1.23457e+06.
std::string FormatShortest(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string NormaliseCellValue(const std::string& text, int32_t kind) {
  switch (kind) {
    case kIntegerColumn:
      return platform::FormatInt(platform::AtoI(text));
    case kFloatColumn:
      return FormatShortest(static_cast<float>(LeadingNumber(text)));
    default:
      return text;
  }
}

int32_t WholeNumberOrZero(const std::string& text) {
  return platform::IsWholeNumber(text) ? platform::AtoI(text) : 0;
}

}  // namespace orvoini
