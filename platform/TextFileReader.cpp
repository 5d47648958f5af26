/*
 * Reads a file through one buffer in which begin_ to end_ is the unread part. ReadLine looks for a
 * LF there and calls Refill until it finds one or the file ends. Refill moves the unread bytes to
 * the front, so it spoils views given out earlier. Contents passes over the line logic and gathers
 * everything in the same buffer.
 */
#include "platform/TextFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/FileError.h"

namespace platform {

namespace {
constexpr size_t kPiece = size_t{1} << 20;
constexpr size_t kSmallest = size_t{1} << 12;
}  // namespace

bool TextFileReader::Open(const std::string& path) {
  Close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  // The buffer gets one byte more than this, so that the read that meets the end needs no larger
  // one: 5000 bytes make a buffer of 5001.
  size_ = S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  // A small file gets a buffer of its own size: a settings file must not cost a whole piece.
  buffer_.resize(S_ISREG(info.st_mode) ? std::clamp(size_ + 1, kSmallest, kPiece) : kPiece / 16);
  Refill();
  return true;
}

void TextFileReader::Refill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // Unread bytes fill the whole buffer, so it must grow: a read into no room would return 0 and
  // pass for the end of the file.
  if (end_ == buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, kPiece));
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got > 0) {
      end_ += static_cast<size_t>(got);
      return;
    }
    if (got == 0) {
      atEnd_ = true;
      return;
    }
    if (errno == EINTR) continue;
    // Close clears path_ and may change errno, so both are copied first.
    const int error = errno;
    const std::string path = path_;
    Close();
    throw FileError("Cannot read " + path + ": " + std::strerror(error));
  }
}

bool TextFileReader::ReadLine(std::string_view& line) {
  for (;;) {
    if (begin_ == end_ && (atEnd_ || fd_ < 0)) return false;
    const char* start = buffer_.data() + begin_;
    const size_t left = end_ - begin_;
    // Starting after scanned_ keeps a long line from being searched again from its start after
    // each Refill.
    const void* newline = std::memchr(start + scanned_, '\n', left - scanned_);
    if (newline || atEnd_ || fd_ < 0) {
      size_t length = newline ? static_cast<const char*>(newline) - start : left;
      begin_ += newline ? length + 1 : length;
      scanned_ = 0;
      if (newline && length > 0 && start[length - 1] == '\r') --length;
      line = std::string_view(start, length);
      return true;
    }
    scanned_ = left;
    Refill();
  }
}

bool TextFileReader::ReadLine(std::string& line) {
  std::string_view view;
  if (!ReadLine(view)) return false;
  line.assign(view);
  return true;
}

const std::string& TextFileReader::Contents() {
  while (fd_ >= 0 && !atEnd_) Refill();
  buffer_.resize(end_);
  return buffer_;
}

void TextFileReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  buffer_.shrink_to_fit();
  path_.clear();
  size_ = begin_ = end_ = scanned_ = 0;
  atEnd_ = false;
}

}  // namespace platform
