#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// A lead byte of a double-byte character in GBK or Big5. The byte after it is never a delimiter,
// even when it looks like one (Big5 trail bytes include ']').
inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Position of the first `delimiter` at or after `from` that is not the second byte of a
// double-byte character, or npos. `from` must lie on a character boundary.
size_t FindDelimiter(std::string_view text, char delimiter, size_t from = 0);

}  // namespace platform
