#pragma once

#include <cstdint>
#include <string>

namespace orvoini {

enum ColumnKind : int32_t { kIntegerColumn = 0, kStringColumn = 1, kFloatColumn = 2 };

// A typed value as its column keeps it: integers in decimal (leading digits, 0 when none), floats
// rounded to single precision in the "%g" form, strings unchanged.
std::string NormaliseCellValue(const std::string& text, int32_t kind);

// The text as a whole number with an optional sign and surrounding blanks; 0 for anything else.
int32_t WholeNumberOrZero(const std::string& text);

}  // namespace orvoini
