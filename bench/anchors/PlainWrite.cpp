/*
 * Creates or empties a file, writes the bytes in a loop, and returns normally only once they are
 * synced and closed.
 */
#include "bench/anchors/PlainWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace anchors {

void WriteInMebibytePieces(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  constexpr size_t kPiece = size_t{1} << 20;
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t put = ::write(fd, bytes.data() + at, std::min(kPiece, bytes.size() - at));
    if (put <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot write " + path);
    }
    // write may take fewer bytes than asked, so the next round starts after what was really
    // written.
    at += static_cast<size_t>(put);
  }
  const bool synced = ::fsync(fd) == 0;
  // close stands first in the test, so the descriptor is released even when the sync failed.
  if (::close(fd) != 0 || !synced) throw std::runtime_error("cannot write " + path);
}

}  // namespace anchors
