#include "platform/SafeFileWriter.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/FileError.h"
#include "platform/FileName.h"

namespace platform {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw FileError("Cannot write " + path + ": " + std::strerror(error));
}

// The file a write to `path` must replace: a symbolic link is followed to its final target.
std::string ResolveTarget(const std::string& path) {
  std::string target = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::vector<char> link(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size() - 1);
    if (length < 0) return target;
    std::string next(link.data(), static_cast<size_t>(length));
    if (next.empty() || next[0] != '/') next = FolderOf(target) + "/" + next;
    target = next;
  }
  Fail(path, ELOOP);
}

void WriteAll(int fd, std::string_view content, const std::string& path) {
  const char* data = content.data();
  size_t left = content.size();
  while (left > 0) {
    const size_t chunk = left < (size_t{1} << 30) ? left : (size_t{1} << 30);
    const ssize_t written = ::write(fd, data, chunk);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(path, errno);
    }
    if (written == 0) Fail(path, EIO);
    data += written;
    left -= static_cast<size_t>(written);
  }
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view content) {
  if (path.empty()) Fail(path, ENOENT);
  const std::string target = ResolveTarget(path);

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) Fail(path, EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) Fail(path, EINVAL);

  std::string name = FileNameOf(target);
  if (name.size() > 200) name.resize(200);
  std::string temporary = FolderOf(target) + "/." + name + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) Fail(path, errno);

  try {
    mode_t mode;
    if (exists) {
      mode = (existing.st_mode & 07777) | S_IWUSR;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) Fail(path, errno);
    if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
      // Best effort: only a privileged process may give the file away.
      [[maybe_unused]] int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
    WriteAll(fd, content, path);
    if (::fsync(fd) != 0) Fail(path, errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(path, error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(path, error);
  }
  const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace platform
