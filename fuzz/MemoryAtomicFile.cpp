// The fuzz build's AtomicFile, linked in place of platform/AtomicFile.cpp: the bytes stay in
// memory until Commit, which writes them straight over the target with no temporary file, rename
// or fsync. A round trip then costs a few system calls on tmpfs instead of a flush to disk. The
// programs and the tests keep the real writer; only the fuzz targets link this one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/FileName.h"

namespace platform {

namespace {

[[noreturn]] void FailFor(const std::string& path, int error) {
  throw FileError("Cannot write " + path + ": " + std::strerror(error));
}

}  // namespace

// Here `temporary_` holds the bytes written so far, and `fd_` is 0 while they may grow.
AtomicFile::AtomicFile(const std::string& path, Links links) : path_(path), target_(path) {
  if (path.empty()) FailFor(path, ENOENT);
  struct stat named {};
  const bool exists = ::lstat(path.c_str(), &named) == 0;
  if (exists && S_ISLNK(named.st_mode) && links == Links::kRefuse)
    throw FileError("Cannot write " + path +
                    ": it is a symbolic link, and nothing is written through it");
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) FailFor(path, EISDIR);
    if (!S_ISREG(existing.st_mode)) FailFor(path, EINVAL);
  }
  // The real writer creates its file in the target's folder here, and fails here without one.
  if (::access(FolderOf(path).c_str(), W_OK | X_OK) != 0) FailFor(path, errno);
  fd_ = 0;
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  fd_ = -1;
  temporary_.clear();
}

void AtomicFile::Fail(int error) {
  Discard();
  FailFor(path_, error);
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
