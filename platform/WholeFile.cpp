#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "platform/FileError.h"
#include "platform/LargeMemory.h"
#include "platform/Parallel.h"
#include "platform/WorkProgress.h"

namespace platform {

namespace {

constexpr size_t kAlignment = alignof(std::max_align_t);
constexpr size_t kPiece = size_t{1} << 20;
constexpr size_t kBytesPerReader = size_t{4} << 20;
constexpr size_t kMostReaders = 4;
// The most one read call asks for, so that progress shows and a cancel is seen while a large
// file is read.
constexpr size_t kMostPerCall = size_t{8} << 20;

// Reports `bytes` read to `work`; throws FileError once the work was cancelled.
void Report(WorkProgress* work, size_t bytes, const std::string& path) {
  if (work == nullptr) return;
  work->Advance(bytes);
  if (work->Cancelled()) throw FileError("Reading " + path + " was cancelled");
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Bytes read into [data, data + room); 0 at the end of the file.
size_t ReadSome(int fd, char* data, size_t room, const std::string& path) {
  for (;;) {
    const ssize_t got = ::read(fd, data, room);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno == EINTR) continue;
    throw FileError("Cannot read " + path + ": " + std::strerror(errno));
  }
}

// Reads [offset, offset + size) of the file into `data`; the count read, short only at the end of
// the file.
size_t ReadRange(int fd, char* data, size_t size, off_t offset, const std::string& path,
                 WorkProgress* work) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, data + done, std::min(size - done, kMostPerCall),
                                offset + static_cast<off_t>(done));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileError("Cannot read " + path + ": " + std::strerror(errno));
    }
    done += static_cast<size_t>(got);
    Report(work, static_cast<size_t>(got), path);
  }
  return done;
}

// A large file is read in pieces at once: copying from the system's cache and the first touch
// of the buffer's pages are most of the cost. Either all `size` bytes are then in `bytes` and the
// file's position is after them, or none are and the position is still at the start, as for a
// small file or one whose size changed meanwhile.
void ReadInPieces(int fd, FileBuffer& bytes, size_t size, const std::string& path,
                  WorkProgress* work) {
  const size_t threads = ThreadsFor(size, kBytesPerReader, kMostReaders);
  if (threads < 2) return;
  const size_t share = (size + threads - 1) / threads;
  std::vector<char> complete(threads, 0);
  RunAtOnce(threads, [&](size_t piece) {
    const size_t begin = std::min(size, piece * share);
    const size_t length = std::min(share, size - begin);
    complete[piece] =
        ReadRange(fd, bytes.end() + begin, length, static_cast<off_t>(begin), path, work) == length;
  });
  if (std::find(complete.begin(), complete.end(), 0) != complete.end()) return;
  if (::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0)
    throw FileError("Cannot read " + path + ": " + std::strerror(errno));
  bytes.Grow(size);
}

}  // namespace

// Large room is mapped on its own and starts on a huge-page boundary, so that all of it can be
// backed by huge pages: placed anywhere, reading a large table took up to a third longer, from
// one process to the next.
FileBuffer::~FileBuffer() { FreeLarge(data_, capacity_, kAlignment); }

void FileBuffer::Reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  data_ = static_cast<char*>(ResizeLarge(data_, capacity_, capacity, kAlignment));
  capacity_ = capacity;
}

size_t CountByte(std::string_view text, char c) {
  // Eight bytes at a time: a byte of `word ^ pattern` is zero exactly where `c` stands. Each
  // byte of `lanes` counts the finds at its place, for up to 255 words.
  constexpr uint64_t kLow = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
  const uint64_t pattern = kLow * static_cast<unsigned char>(c);
  size_t count = 0;
  size_t at = 0;
  while (at + 8 <= text.size()) {
    uint64_t lanes = 0;
    for (int word = 0; word < 255 && at + 8 <= text.size(); ++word, at += 8) {
      uint64_t bytes = 0;
      std::memcpy(&bytes, text.data() + at, 8);
      const uint64_t x = bytes ^ pattern;
      // A byte's high bit, or one of its low seven bits (0x7F added to them carries into the
      // high bit), is set for every byte but a zero one.
      const uint64_t nonzero = ((x & ~kHigh) + ~kHigh) | x;
      lanes += (~nonzero & kHigh) >> 7;
    }
    const uint64_t pairs = (lanes & kEvenBytes) + ((lanes >> 8) & kEvenBytes);
    count += static_cast<size_t>((pairs * 0x0001000100010001ull) >> 48);
  }
  for (; at < text.size(); ++at) count += text[at] == c;
  return count;
}

FileBytes ReadWholeFile(const std::string& path) {
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) return nullptr;
  auto bytes = std::make_shared<FileBuffer>();
  // One byte more than the size, so that reaching the end needs no larger buffer.
  const size_t expected =
      S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  bytes->Reserve(expected + 1);
  WorkProgress* work = CurrentWorkProgress();
  if (work != nullptr) work->AddTotal(expected);
  ReadInPieces(fd.get(), *bytes, expected, path, work);
  for (;;) {
    if (bytes->room() == 0) bytes->Reserve(bytes->size() + std::max(bytes->size(), kPiece));
    const size_t got =
        ReadSome(fd.get(), bytes->end(), std::min(bytes->room(), kMostPerCall), path);
    if (got == 0) break;
    bytes->Grow(got);
    Report(work, got, path);
  }
  return bytes;
}

}  // namespace platform
