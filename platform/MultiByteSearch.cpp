#include "platform/MultiByteSearch.h"

#include <cstring>

namespace platform {

size_t FindDelimiter(std::string_view text, char delimiter, size_t from) {
  const char* data = text.data();
  const size_t size = text.size();
  size_t i = from;
  while (i < size) {
    // Jump to the next candidate, then check that no lead byte swallows it. A byte that cannot
    // lead a character always ends one, so only the run of lead-range bytes right before the
    // candidate matters: they pair up from its start, and an odd run leaves the candidate as
    // the second byte of a character.
    const void* hit = std::memchr(data + i, delimiter, size - i);
    if (!hit) return std::string_view::npos;
    const size_t candidate = static_cast<const char*>(hit) - data;
    size_t run = candidate;
    while (run > i && IsLeadByte(static_cast<unsigned char>(data[run - 1]))) --run;
    if ((candidate - run) % 2 == 0) return candidate;
    // The candidate was a trail byte; the next character starts after it.
    i = candidate + 1;
  }
  return std::string_view::npos;
}

}  // namespace platform
