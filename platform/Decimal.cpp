/*
 * Converts between numbers and decimal text, and checks whether text is a number at all. AtoI
 * takes whatever digits it finds and never fails, while the two checks demand that the whole text,
 * trimmed and less one sign, is a number.
 */
#include "platform/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {
bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
std::string_view TrimmedCSpace(std::string_view text) {
  while (!text.empty() && IsCSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view WithoutSign(std::string_view number) {
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);
  return number;
}
}  // namespace

int32_t AtoI(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // One more than INT32_MAX, the magnitude of INT32_MIN. Clamping to it after each digit keeps the
  // next multiplication far inside 64 bits, however many digits follow. So "-2147483648" comes out
  // exact, and "2147483648" is cut to 2147483647 below.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) magnitude = kLimit;
  }
  int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

std::string FormatInt(int64_t value) {
  // The longest 64-bit value has 19 digits and a sign, so to_chars cannot run out of room.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool IsWholeNumber(std::string_view text) {
  const std::string_view digits = WithoutSign(TrimmedCSpace(text));
  // A sign alone or blank text is no number. The size is not checked: digits beyond the 32-bit
  // range pass, and AtoI would saturate them.
  if (digits.empty()) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsDecimalNumber(std::string_view text) {
  const std::string_view number = WithoutSign(TrimmedCSpace(text));
  // from_chars takes a minus itself, so without this test "+-5" would pass once its first sign is
  // gone.
  if (number.empty() || number.front() == '+' || number.front() == '-') return false;
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::general);
  return result.ec == std::errc() && result.ptr == number.data() + number.size() &&
         std::isfinite(value);
}

}  // namespace platform
