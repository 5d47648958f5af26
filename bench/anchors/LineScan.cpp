/*
 * Counts line feeds piece by piece through one reused buffer, then settles whether the end of the
 * file leaves an unfinished last line.
 */
#include "bench/anchors/LineScan.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace anchors {

size_t CountLinesByReadAndMemchr(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  std::vector<char> piece(1 << 20);
  size_t lines = 0;
  bool endsInLineFeed = true;
  for (;;) {
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got <= 0) break;
    const char* at = piece.data();
    const char* end = at + got;
    while (const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at))) {
      ++lines;
      at = static_cast<const char*>(found) + 1;
    }
    endsInLineFeed = end[-1] == '\n';
  }
  ::close(fd);
  // "a\nb" has one line feed but two lines; an empty file gives 0, because the flag starts as
  // true.
  return endsInLineFeed ? lines : lines + 1;
}

}  // namespace anchors
