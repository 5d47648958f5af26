#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/FileError.h"

namespace platform {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kPiece = size_t{1} << 20;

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

}  // namespace

void AdviseHugePages(void* data, size_t size) {
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

FileBuffer::~FileBuffer() { std::free(data_); }

void FileBuffer::Reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  void* grown = std::realloc(data_, capacity);
  if (!grown) throw std::bad_alloc();
  data_ = static_cast<char*>(grown);
  capacity_ = capacity;
  AdviseHugePages(data_, capacity_);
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
  for (;;) {
    if (bytes->room() == 0) bytes->Reserve(bytes->size() + std::max(bytes->size(), kPiece));
    const size_t got = ReadSome(fd.get(), bytes->end(), bytes->room(), path);
    if (got == 0) break;
    bytes->Grow(got);
  }
  return bytes;
}

}  // namespace platform
