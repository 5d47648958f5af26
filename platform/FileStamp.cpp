/*
 * Reads a file's stamp from stat and compares it with an earlier one.
 */
#include "platform/FileStamp.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> ReadFileStamp(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileStamp{
      static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
      static_cast<int64_t>(info.st_size),
      static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool ChangedSince(const std::optional<FileStamp>& stamp, const std::string& path) {
  struct stat info {};
  // Tested first because a missing file yields no stamp, which would compare as different below
  // and count as a change.
  if (!stamp || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return ReadFileStamp(path) != stamp;
}

}  // namespace platform
