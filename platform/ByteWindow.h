#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/MultiByteSearch.h"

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

namespace byte_window_detail {

inline constexpr uint64_t kEvenBits = 0x5555555555555555u;

#if defined(__SSE2__)
inline void ReadSixteen(const char* at, unsigned shift, ByteWindow& window) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const auto bitsOf = [&](__m128i matches) {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(matches))) << shift;
  };
  const auto equalTo = [&](char c) { return bitsOf(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))); };
  window.lf |= equalTo('\n');
  window.cr |= equalTo('\r');
  window.blank |= equalTo(' ');
  window.equals |= equalTo('=');
  window.semicolon |= equalTo(';');
  // 0x81 to 0xFE: above 0x80 as signed bytes once 0x80 is subtracted, and not 0xFF.
  const __m128i shifted = _mm_xor_si128(bytes, _mm_set1_epi8(static_cast<char>(0x80)));
  const __m128i aboveLow = _mm_cmpgt_epi8(shifted, _mm_setzero_si128());
  const __m128i top = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xFF)));
  window.lead |= bitsOf(_mm_andnot_si128(top, aboveLow));
}
#endif

}  // namespace byte_window_detail

// The 64 bytes from `at`, or those before `end` when fewer (the bits beyond stay clear). Inline,
// as a walk reads a window every few lines.
inline ByteWindow ReadByteWindow(const char* at, const char* end) {
  ByteWindow window;
  const char* from = at;
  char padded[64];
  if (end - at < 64) {
    // Zero bytes are none of the bytes looked for.
    std::memset(padded, 0, sizeof padded);
    std::memcpy(padded, at, static_cast<size_t>(end - at));
    from = padded;
  }
#if defined(__SSE2__)
  for (unsigned i = 0; i < 4; ++i) byte_window_detail::ReadSixteen(from + 16 * i, 16 * i, window);
#else
  for (unsigned i = 0; i < 64; ++i) {
    const uint64_t bit = uint64_t{1} << i;
    const auto c = static_cast<unsigned char>(from[i]);
    if (c == '\n') window.lf |= bit;
    if (c == '\r') window.cr |= bit;
    if (c == ' ') window.blank |= bit;
    if (c == '=') window.equals |= bit;
    if (c == ';') window.semicolon |= bit;
    if (IsLeadByte(c)) window.lead |= bit;
  }
#endif
  // A run of lead bytes pairs them from its first on, as every byte after a byte that is no lead
  // byte starts a character. Adding a run's first bit to the run carries to the byte after it;
  // the run's length is odd when that byte's parity differs from the first's.
  const uint64_t leads = window.lead;
  const uint64_t starts = leads & ~(leads << 1);
  const uint64_t afterEvenStarts = (leads + (starts & byte_window_detail::kEvenBits)) & ~leads;
  const uint64_t afterOddStarts = (leads + (starts & ~byte_window_detail::kEvenBits)) & ~leads;
  window.paired = (afterEvenStarts & ~byte_window_detail::kEvenBits) |
                  (afterOddStarts & byte_window_detail::kEvenBits);
  if (end - at < 64) window.paired &= (uint64_t{1} << (end - at)) - 1;
  return window;
}

}  // namespace platform
