#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The bytes of a whole file, for readers that keep views into them. Large buffers are backed by
// huge pages where the system allows it: on a virtual machine the first touch of every 4 KiB
// page of a file-sized buffer costs more than reading the file. The bytes are never zeroed
// first, since reading overwrites them.
class FileBuffer {
 public:
  FileBuffer() = default;
  FileBuffer(const FileBuffer&) = delete;
  FileBuffer& operator=(const FileBuffer&) = delete;
  ~FileBuffer();

  const char* data() const { return data_; }
  size_t size() const { return size_; }
  std::string_view view() const { return {data_, size_}; }

  // Room for `capacity` bytes, keeping those read so far; throws std::bad_alloc.
  void Reserve(size_t capacity);
  char* end() { return data_ + size_; }
  size_t room() const { return capacity_ - size_; }
  void Grow(size_t bytes) { size_ += bytes; }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};
using FileBytes = std::shared_ptr<const FileBuffer>;

// Null when the path cannot be opened for reading (missing, a folder, no permission); throws
// FileError when reading fails after opening.
FileBytes ReadWholeFile(const std::string& path);

// Where the first `c` in [from, end) stands, or `end`. Most lines of a table are short: their
// first bytes are looked at in place, which costs less than a call; the rest by memchr.
inline const char* FindByte(const char* from, const char* end, char c) {
#if defined(__SSE2__)
  const __m128i pattern = _mm_set1_epi8(c);
  for (int probe = 0; probe < 2 && end - from >= 16; ++probe, from += 16) {
    const int hits = _mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), pattern));
    if (hits != 0) return from + __builtin_ctz(static_cast<unsigned>(hits));
  }
#endif
  const void* hit = std::memchr(from, c, static_cast<size_t>(end - from));
  return hit ? static_cast<const char*>(hit) : end;
}

// The next line of `rest`, which then starts after it. A line ends at LF; a CR right before the
// LF is dropped. False when `rest` is empty; `rest` always points into the text, at its end last.
inline bool NextLine(std::string_view& rest, std::string_view& line) {
  if (rest.empty()) return false;
  const char* const end = rest.data() + rest.size();
  const char* const found = FindByte(rest.data(), end, '\n');
  if (found == end) {
    line = rest;
    rest.remove_prefix(rest.size());  // still points at the end, for callers taking positions
    return true;
  }
  const auto newline = static_cast<size_t>(found - rest.data());
  size_t length = newline;
  if (length > 0 && rest[length - 1] == '\r') --length;
  line = rest.substr(0, length);
  rest.remove_prefix(newline + 1);
  return true;
}

// Where the first line of `text` that starts with `first` begins, lines as NextLine splits them
// (the first at the text's start); npos when there is none. Only the bytes equal to `first` are
// looked at, so a file is crossed from one header to the next instead of line by line.
inline size_t FindLineStartingWith(std::string_view text, char first) {
  for (size_t at = 0;; ++at) {
    at = text.find(first, at);
    if (at == std::string_view::npos || at == 0 || text[at - 1] == '\n') return at;
  }
}

// How many bytes of `text` equal `c`.
size_t CountByte(std::string_view text, char c);

}  // namespace platform
