#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What tells one version of a file from another without reading it: the file it is (device and
// inode; a save by rename makes a new one), its size and its modification time.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `path` names (links followed); nullopt when there is none.
std::optional<FileStamp> ReadFileStamp(const std::string& path);

// Whether another version of the file is there since `stamp` was read: a regular file with
// another stamp. No file, or something other than a regular file, is no version whose changes a
// save could lose (the save then makes the file or fails on its own); no stamp before (a file not
// read yet) never counts either.
bool ChangedSince(const std::optional<FileStamp>& stamp, const std::string& path);

}  // namespace platform
