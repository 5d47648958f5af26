#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/AtomicFile.h"

namespace platform {

// Throws the FileError of a write to `path` that failed with the system error `error`.
[[noreturn]] void ThrowWriteError(const std::string& path, int error);

// The file a write to `path` replaces.
struct WriteTarget {
  std::string path;  // `path` itself, or with Links::kFollow the file its symbolic links lead to
  bool exists = false;
  struct stat status {};  // the target's, when it exists
};

// The target of a write to `path`, checked before anything is written: an empty path, a symbolic
// link at `path` with Links::kRefuse, and a target that exists but is not a regular file throw
// FileError. Every writer of files makes these checks through here.
WriteTarget CheckWriteTarget(const std::string& path, Links links);

}  // namespace platform
