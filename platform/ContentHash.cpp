/*
 * Hashes bytes in 32-byte stripes, from memory or from a file, and uses the result to judge
 * whether a file's content differs from a known version. Add feeds four lanes and keeps the
 * unfinished stripe in pending_; Finish folds the lanes, the total length and that remainder into
 * one number without changing the hasher. ContentChangedSince pairs the hash with a file stamp, so
 * it reads a file only after the stamp has moved.
 */
#include "platform/ContentHash.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/Parallel.h"

namespace platform {
namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ull;
constexpr size_t kPieceSize = 1 << 20;

inline uint64_t RotateLeft(uint64_t value, int bits) {
  return (value << bits) | (value >> (64 - bits));
}

inline uint64_t Load64(const unsigned char* bytes) {
  uint64_t value;
  // Copied rather than cast, since `bytes` may lie at any alignment.
  std::memcpy(&value, bytes, sizeof value);
  return value;  // little-endian hosts only, as the rest of the file formats
}

inline uint32_t Load32(const unsigned char* bytes) {
  uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline uint64_t Round(uint64_t lane, uint64_t input) {
  return RotateLeft(lane + input * kPrime2, 31) * kPrime1;
}

inline uint64_t Merge(uint64_t hash, uint64_t lane) {
  return (hash ^ Round(0, lane)) * kPrime1 + kPrime4;
}

}  // namespace

void ContentHasher::Stripe(const unsigned char* stripe) {
  for (int lane = 0; lane < 4; ++lane)
    lanes_[lane] = Round(lanes_[lane], Load64(stripe + 8 * lane));
}

// Pieces may be cut anywhere without changing the hash, and fewer than 32 bytes are pending on
// return. For example, 40 bytes run one stripe and leave 8; 30 more give 24 to complete the next
// stripe and leave 6.
void ContentHasher::Add(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t size = bytes.size();
  total_ += size;
  if (pendingSize_ > 0) {
    const size_t taken = std::min(size, sizeof pending_ - pendingSize_);
    std::memcpy(pending_ + pendingSize_, data, taken);
    pendingSize_ += taken;
    data += taken;
    size -= taken;
    if (pendingSize_ < sizeof pending_) return;
    Stripe(pending_);
    pendingSize_ = 0;
  }
  uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  for (; size >= 32; data += 32, size -= 32) {
    a = Round(a, Load64(data));
    b = Round(b, Load64(data + 8));
    c = Round(c, Load64(data + 16));
    d = Round(d, Load64(data + 24));
  }
  lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = d;
  std::memcpy(pending_, data, size);
  pendingSize_ = size;
}

uint64_t ContentHasher::Finish() const {
  uint64_t hash;
  // Below 32 bytes no stripe has run, so the lanes still hold their start values and are left out.
  if (total_ >= 32) {
    hash = RotateLeft(lanes_[0], 1) + RotateLeft(lanes_[1], 7) + RotateLeft(lanes_[2], 12) +
           RotateLeft(lanes_[3], 18);
    for (uint64_t lane : lanes_) hash = Merge(hash, lane);
  } else {
    hash = kPrime5;
  }
  hash += total_;
  const unsigned char* rest = pending_;
  size_t size = pendingSize_;
  // The remainder goes in steps of 8, 4 and 1 bytes: 31 bytes take three steps of 8, one of 4 and
  // three of 1.
  for (; size >= 8; rest += 8, size -= 8)
    hash = RotateLeft(hash ^ Round(0, Load64(rest)), 27) * kPrime1 + kPrime4;
  if (size >= 4) {
    hash = RotateLeft(hash ^ (uint64_t{Load32(rest)} * kPrime1), 23) * kPrime2 + kPrime3;
    rest += 4;
    size -= 4;
  }
  for (; size > 0; ++rest, --size) hash = RotateLeft(hash ^ (*rest * kPrime5), 11) * kPrime1;
  // Multiplying carries a bit only upward; the shifts between bring the high bits back down to the
  // low ones.
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  hash ^= hash >> 32;
  return hash;
}

uint64_t HashBytes(std::string_view bytes) {
  ContentHasher hasher;
  hasher.Add(bytes);
  return hasher.Finish();
}

uint64_t HashBytesWhile(std::string_view bytes, const std::function<void()>& work) {
  constexpr size_t kBytesWorthAThread = size_t{4} << 20;
  if (bytes.size() < kBytesWorthAThread) {
    const uint64_t hash = HashBytes(bytes);
    work();
    return hash;
  }
  uint64_t hash = 0;
  RunAtOnce(2, [&](size_t part) {
    if (part == 0) {
      work();
    } else {
      hash = HashBytes(bytes);
    }
  });
  return hash;
}

std::optional<uint64_t> HashFile(const std::string& path) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the S_ISREG test below then
  // turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  ContentHasher hasher;
  std::vector<char> piece(kPieceSize);
  for (;;) {
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    hasher.Add(std::string_view(piece.data(), static_cast<size_t>(got)));
  }
  ::close(fd);
  return hasher.Finish();
}

FileVersion ReadFileVersion(const std::string& path) {
  FileVersion version{ReadFileStamp(path), std::nullopt};
  if (!version.stamp) return version;
  const std::optional<uint64_t> hash = HashFile(path);
  // The hash is kept only if the stamp is the same before and after reading; otherwise the bytes
  // could belong to another version than the stamp.
  if (ReadFileStamp(path) == version.stamp) version.contentHash = hash;
  return version;
}

bool ContentChangedSince(FileVersion& known, const std::string& path) {
  if (!ChangedSince(known.stamp, path)) return false;
  // With no earlier hash there is nothing to compare, so the new stamp alone counts as a change.
  if (!known.contentHash) return true;
  const FileVersion now = ReadFileVersion(path);
  if (!now.contentHash || now.contentHash != known.contentHash) return true;
  // Same bytes under a new stamp: taking the stamp over spares the next call from hashing the file
  // again.
  known.stamp = now.stamp;
  return false;
}

}  // namespace platform
