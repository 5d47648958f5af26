#include "platform/WriteTarget.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/FileError.h"
#include "platform/FileName.h"

namespace platform {

namespace {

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
  ThrowWriteError(path, ELOOP);
}

}  // namespace

void ThrowWriteError(const std::string& path, int error) {
  throw FileError("Cannot write " + path + ": " + std::strerror(error));
}

WriteTarget CheckWriteTarget(const std::string& path, Links links) {
  if (path.empty()) ThrowWriteError(path, ENOENT);
  WriteTarget target;
  if (links == Links::kRefuse) {
    // A rename replaces whatever name is in place and never writes through a link, so a link
    // made after this check cannot lead the write elsewhere either.
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode))
      throw FileError("Cannot write " + path +
                      ": it is a symbolic link, and nothing is written through it");
    target.path = path;
  } else {
    target.path = ResolveTarget(path);
  }
  target.exists = ::stat(target.path.c_str(), &target.status) == 0;
  if (target.exists && S_ISDIR(target.status.st_mode)) ThrowWriteError(path, EISDIR);
  if (target.exists && !S_ISREG(target.status.st_mode)) ThrowWriteError(path, EINVAL);
  return target;
}

}  // namespace platform
