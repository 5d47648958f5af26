#include "platform/MultiByteSearch.h"

#include <cstring>

namespace platform {

size_t FindDelimiter(std::string_view text, char delimiter, size_t from) {
  const char* data = text.data();
  const size_t size = text.size();
  size_t i = from;
  while (i < size) {
    // Jump to the next candidate, then check that no lead byte swallows it: walk the
    // characters between the last known boundary and the candidate.
    const void* hit = std::memchr(data + i, delimiter, size - i);
    if (!hit) return std::string_view::npos;
    const size_t candidate = static_cast<const char*>(hit) - data;
    while (i < candidate) i += IsLeadByte(static_cast<unsigned char>(data[i])) ? 2 : 1;
    if (i == candidate) return candidate;
    // The candidate was a trail byte; continue after it (i is the next boundary).
  }
  return std::string_view::npos;
}

}  // namespace platform
