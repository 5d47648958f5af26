// The fuzz build's AtomicFile, linked in place of platform/AtomicFile.cpp: the bytes stay in
// memory until Commit, which writes them straight over the target with no temporary file, rename
// or fsync. A round trip then costs a few system calls on tmpfs instead of a flush to disk. The
// programs and the tests keep the real writer; only the fuzz targets link this one.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/AtomicFile.h"
#include "platform/FileName.h"
#include "platform/WriteTarget.h"

namespace platform {

// Here `temporary_` holds the bytes written so far, and `fd_` is 0 while they may grow.
AtomicFile::AtomicFile(const std::string& path, Links links)
    : path_(path), target_(CheckWriteTarget(path, links).path) {
  // The real writer creates its file in the target's folder here, and fails here without one.
  if (::access(FolderOf(target_).c_str(), W_OK | X_OK) != 0) ThrowWriteError(path, errno);
  fd_ = 0;
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  fd_ = -1;
  temporary_.clear();
}

void AtomicFile::Fail(int error) {
  Discard();
  ThrowWriteError(path_, error);
}

void AtomicFile::Append(std::string_view bytes) {
  if (fd_ < 0) Fail(EBADF);
  temporary_.append(bytes);
}

void AtomicFile::Commit() {
  if (fd_ < 0) Fail(EBADF);
  const int fd = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) Fail(errno);
  const char* data = temporary_.data();
  size_t left = temporary_.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : EIO;
      ::close(fd);
      Fail(error);
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  if (::close(fd) != 0) Fail(errno);
  Discard();
}

}  // namespace platform
