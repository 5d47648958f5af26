#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// What a write does with a symbolic link at the path it was given.
enum class Links {
  kFollow,  // rewrite the file the link leads to; the link stays
  kRefuse,  // throw FileError and write nothing: for files named after the data, such as exports
};

// A file written as an unnamed file in its target's folder (a named temporary file where the file
// system has no O_TMPFILE), named and renamed over the target once complete, so that the target
// is either the old file or the whole new one, and a process that ends before that leaves
// nothing behind. A symbolic link is followed; an existing target keeps its mode (a read-only one
// becomes writable for its owner), and its owner and group; a target whose owner or group a new
// file could not keep, or that has several names (hard links), is overwritten in place after a
// backup of its old bytes beside it, so it keeps its identity. Every failure throws
// FileError; a file never committed is removed and the target stays as it was.
class AtomicFile {
 public:
  explicit AtomicFile(const std::string& path, Links links = Links::kFollow);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Append(std::string_view bytes);
  // Flushes the bytes to disk and renames the file over the target.
  void Commit();

 private:
  [[noreturn]] void Fail(int error);
  void Discard();
  void CommitInPlace();

  std::string path_;       // as the caller named it, for messages
  std::string target_;     // the file replaced: `path_` with links followed
  std::string temporary_;  // empty once committed or discarded
  int fd_ = -1;
  bool inPlace_ = false;       // the target is overwritten rather than replaced
  std::string backupPattern_;  // for the backup of an overwritten target
  bool unnamed_ = false;       // an O_TMPFILE file, given the name `temporary_` only on commit
  uint64_t appended_ = 0;      // bytes written so far
  uint64_t writingFrom_ = 0;   // where the bytes the system was not yet asked to write out start
};

}  // namespace platform
