#include "platform/TextFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileError.h"

namespace platform {

namespace {
struct FdGuard {
  int fd;
  ~FdGuard() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

bool TextFileReader::Open(const std::string& path) {
  Close();
  FdGuard file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return false;
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || S_ISDIR(info.st_mode)) return false;
  if (S_ISREG(info.st_mode) && info.st_size > 0) buffer_.reserve(static_cast<size_t>(info.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      Close();
      throw FileError("Cannot read " + path + ": " + std::strerror(error));
    }
    buffer_.append(chunk, static_cast<size_t>(got));
  }
  return true;
}

bool TextFileReader::ReadLine(std::string_view& line) {
  if (position_ >= buffer_.size()) return false;
  const char* start = buffer_.data() + position_;
  const size_t left = buffer_.size() - position_;
  const void* newline = std::memchr(start, '\n', left);
  size_t length = newline ? static_cast<const char*>(newline) - start : left;
  position_ += newline ? length + 1 : length;
  if (newline && length > 0 && start[length - 1] == '\r') --length;
  line = std::string_view(start, length);
  return true;
}

bool TextFileReader::ReadLine(std::string& line) {
  std::string_view view;
  if (!ReadLine(view)) return false;
  line.assign(view);
  return true;
}

void TextFileReader::Close() {
  buffer_.clear();
  buffer_.shrink_to_fit();
  position_ = 0;
}

}  // namespace platform
