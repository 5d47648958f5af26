#pragma once

#include <cstdint>

namespace platform {

// Where the bytes that matter to a walk over short lines lie among 64 bytes of a text, one bit
// per byte (bit i for the byte at i): a walk then looks at a few bits per line instead of at
// every byte.
struct ByteWindow {
  uint64_t lf = 0, cr = 0, blank = 0, equals = 0, semicolon = 0;
  uint64_t lead = 0;  // IsLeadByte
  // Bytes right after a run of lead bytes of odd length: taken as the second byte of a
  // double-byte character when the text is walked from the window's start.
  uint64_t paired = 0;
};

// The 64 bytes from `at`, or those before `end` when fewer (the bits beyond stay clear).
ByteWindow ReadByteWindow(const char* at, const char* end);

}  // namespace platform
