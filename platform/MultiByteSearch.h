#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>
#include <string_view>

namespace platform {

// A lead byte of a double-byte character in GBK or Big5. The byte after it is never a delimiter,
// even when it looks like one (Big5 trail bytes include ']').
inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Position of the first `delimiter` at or after `from` that is not the second byte of a
// double-byte character, or npos. `from` must lie on a character boundary.
size_t FindDelimiter(std::string_view text, char delimiter, size_t from = 0);

// The "=" that ends a key of single-byte characters starting at `at`: null when a lead byte, an
// LF, or with `commaEnds` a ",", comes first, or no "=" before `end`. The usual key is short: its
// first 16 bytes are looked at together.
inline const char* FindPlainKeyEnd(const char* at, const char* end, bool commaEnds) {
#if defined(__SSE2__)
  if (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto equals =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('='))));
    // Lead bytes 0x81 to 0xFE are -127 to -2 as signed bytes.
    __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                 _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-128)),
                                               _mm_cmplt_epi8(bytes, _mm_set1_epi8(-1))));
    if (commaEnds) stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')));
    const auto stop = static_cast<unsigned>(_mm_movemask_epi8(stops));
    if (equals != 0) {
      const unsigned before = (equals & (0u - equals)) - 1;  // the bits below the first "="
      return (stop & before) != 0 ? nullptr : at + __builtin_ctz(equals);
    }
    if (stop != 0) return nullptr;
    at += 16;
  }
#endif
  for (; at != end && *at != '='; ++at) {
    if (*at == '\n' || (commaEnds && *at == ',') || IsLeadByte(static_cast<unsigned char>(*at)))
      return nullptr;
  }
  return at == end ? nullptr : at;
}

}  // namespace platform
