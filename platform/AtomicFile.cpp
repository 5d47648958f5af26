#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "platform/FileError.h"
#include "platform/FileName.h"
#include "platform/WriteTarget.h"

namespace platform {

namespace {

constexpr uint64_t kWriteBehind = uint64_t{8} << 20;

std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Gives the unnamed file `fd` the name `pattern`, whose last six characters are replaced by
// random ones until the name is free.
int LinkUnnamed(int fd, std::string& pattern) {
  const std::string source = DescriptorPath(fd);
  std::random_device bits;
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (size_t i = pattern.size() - 6; i < pattern.size(); ++i)
      pattern[i] = kLetters[bits() % (sizeof kLetters - 1)];
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, pattern.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path, Links links) : path_(path) {
  const WriteTarget checked = CheckWriteTarget(path, links);
  target_ = checked.path;
  const bool exists = checked.exists;
  const struct stat& existing = checked.status;

  std::string name = FileNameOf(target_);
  if (name.size() > 200) name.resize(200);
  std::string temporary = FolderOf(target_) + "/." + name + ".XXXXXX";
  // An unnamed file in the target's folder: a process that ends before Commit leaves nothing.
  fd_ = ::open(FolderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ >= 0 && ::access(DescriptorPath(fd_).c_str(), F_OK) != 0) {
    ::close(fd_);  // without /proc it could not be given a name
    fd_ = -1;
    errno = EOPNOTSUPP;
  }
  if (fd_ >= 0) {
    unnamed_ = true;
  } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
    fd_ = ::mkostemp(temporary.data(), O_CLOEXEC);
  }
  if (fd_ < 0) ThrowWriteError(path, errno);
  temporary_ = temporary;

  mode_t mode;
  if (exists) {
    mode = (existing.st_mode & 07777) | S_IWUSR;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd_, mode) != 0) Fail(errno);
  if (!exists) return;
  // Only a privileged process may give the file away (or a member, the group). A file whose owner
  // or group a new file could not keep, or that has other names, is overwritten in place instead
  // of replaced, so it keeps its identity.
  const bool sameOwner = existing.st_uid == ::geteuid() && existing.st_gid == ::getegid();
  const bool ownerKept = sameOwner || ::fchown(fd_, existing.st_uid, existing.st_gid) == 0;
  inPlace_ = !ownerKept || existing.st_nlink > 1;
  backupPattern_ = FolderOf(target_) + "/." + name + ".XXXXXX";
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty() && !unnamed_) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void AtomicFile::Fail(int error) {
  Discard();
  ThrowWriteError(path_, error);
}

void AtomicFile::Append(std::string_view bytes) {
  if (fd_ < 0) Fail(EBADF);
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const size_t chunk = left < (size_t{1} << 30) ? left : (size_t{1} << 30);
    const ssize_t written = ::write(fd_, data, chunk);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (written == 0) Fail(EIO);
    data += written;
    left -= static_cast<size_t>(written);
    appended_ += static_cast<uint64_t>(written);
  }
  // The system starts writing each few MiB out as soon as they are written, so that the flush
  // at the commit waits only for the last of them. A failure here shows again at that flush.
  if (appended_ - writingFrom_ >= kWriteBehind) {
    ::sync_file_range(fd_, static_cast<off_t>(writingFrom_),
                      static_cast<off_t>(appended_ - writingFrom_), SYNC_FILE_RANGE_WRITE);
    writingFrom_ = appended_;
  }
}

void AtomicFile::Commit() {
  if (fd_ < 0) Fail(EBADF);
  if (inPlace_) return CommitInPlace();
  if (::fsync(fd_) != 0) Fail(errno);
  if (unnamed_) {
    // Named only now, for the moment until the rename.
    if (const int error = LinkUnnamed(fd_, temporary_); error != 0) Fail(error);
    unnamed_ = false;
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) Fail(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  temporary_.clear();
  const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

namespace {

// Copies every byte of `from` over the start of `to` and cuts `to` there; 0 or the error.
int CopyOver(int from, int to) {
  std::vector<char> piece(size_t{1} << 20);
  off_t at = 0;
  for (;;) {
    const ssize_t got = ::pread(from, piece.data(), piece.size(), at);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put =
          ::pwrite(to, piece.data() + done, static_cast<size_t>(got - done), at + done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return put < 0 ? errno : EIO;
      done += put;
    }
    at += got;
  }
  if (::ftruncate(to, at) != 0) return errno;
  if (::fsync(to) != 0) return errno;
  return 0;
}

}  // namespace

void AtomicFile::CommitInPlace() {
  // The old bytes go to a backup beside the file first: should the overwrite fail they are put
  // back, and should the process die during it the backup is left for the user.
  struct stat now {};
  if (::stat(target_.c_str(), &now) == 0 && now.st_uid == ::geteuid() && !(now.st_mode & S_IWUSR))
    ::chmod(target_.c_str(), (now.st_mode & 07777) | S_IWUSR);
  const int target = ::open(target_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (target < 0) Fail(errno);
  std::string backupName = backupPattern_;
  const int backup = ::mkostemp(backupName.data(), O_CLOEXEC);
  if (backup < 0) {
    const int error = errno;
    ::close(target);
    Fail(error);
  }
  int error = CopyOver(target, backup);
  if (error == 0) {
    error = CopyOver(fd_, target);
    if (error != 0 && CopyOver(backup, target) != 0) {
      ::close(backup);
      ::close(target);
      Discard();
      throw FileError("Cannot write " + path_ + ": " + std::strerror(error) +
                      "; its old content is kept in " + backupName);
    }
  }
  ::close(backup);
  ::unlink(backupName.c_str());
  const int closed = ::close(target);
  if (error == 0 && closed != 0) error = errno;
  if (error != 0) Fail(error);
  Discard();
}

}  // namespace platform
