#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileStamp.h"

namespace platform {

// A fast 64-bit hash of a file's bytes (the XXH64 function, seed 0), to tell a file whose content
// changed from one only touched or copied over with the same bytes. Not for security.
class ContentHasher {
 public:
  void Add(std::string_view bytes);
  uint64_t Finish() const;

 private:
  void Stripe(const unsigned char* stripe);

  uint64_t lanes_[4] = {0x9E3779B185EBCA87ull + 0xC2B2AE3D27D4EB4Full, 0xC2B2AE3D27D4EB4Full, 0,
                        0 - 0x9E3779B185EBCA87ull};
  unsigned char pending_[32] = {};
  size_t pendingSize_ = 0;
  uint64_t total_ = 0;
};

uint64_t HashBytes(std::string_view bytes);
// HashBytes(bytes), made on a thread of its own while `work` runs on the calling one when the
// bytes are many (otherwise before `work`). `bytes` must stay while `work` runs. Rethrows what
// `work` threw.
uint64_t HashBytesWhile(std::string_view bytes, const std::function<void()>& work);
// The hash of the file's bytes, read in pieces; nullopt when it cannot be read.
std::optional<uint64_t> HashFile(const std::string& path);

// What a program knows of the version of a file it read or wrote: its stamp, and the hash of its
// bytes when known.
struct FileVersion {
  std::optional<FileStamp> stamp;
  std::optional<uint64_t> contentHash;
};

// The version of the file there now: its stamp and the hash of its bytes (none when the file
// changed while it was hashed).
FileVersion ReadFileVersion(const std::string& path);

// Whether the file holds other bytes than the version known: nothing is read when its stamp is
// the same; with another stamp the file is hashed, and the same bytes (a file only touched, or
// written again unchanged) count as no change, `known` then taking the new stamp. As
// `ChangedSince`, only a regular file counts, and a version without stamp never changes.
bool ContentChangedSince(FileVersion& known, const std::string& path);

}  // namespace platform
