#pragma once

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

}  // namespace platform
