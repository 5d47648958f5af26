/*
 * Logs a document's changes to a file of checksummed frames and reads them back after a crash.
 * JournalWriter writes the magic line and a header frame, then one frame for each Append.
 * ReadJournal checks the magic, walks the frames up to the first damaged one, takes the first as
 * the header and hands out the rest undecoded. RecordWriter and RecordReader turn fields into
 * bytes and back without type marks, so both sides must keep the same field order. Opening a
 * writer empties an existing journal, so an old one has to be read first.
 */
#include "platform/RecoveryJournal.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/FileError.h"

namespace platform {
namespace {

// ReadJournal refuses a file that starts otherwise, so a new frame or header layout needs a new
// line here.
constexpr std::string_view kMagic = "ini-editors recovery journal 1\n";

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> entries{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[i] = c;
    }
    return entries;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Lowest byte first on every machine: 258 becomes 02 01 00 00.
void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const char* in) {
  uint32_t value = 0;
  // Without the step through uint8_t a byte of 0x80 or more could be sign-extended and set bits
  // above its own.
  for (int i = 0; i < 4; ++i)
    value |= static_cast<uint32_t>(static_cast<uint8_t>(in[i])) << (8 * i);
  return value;
}

std::string Framed(std::string_view record) {
  std::string framed;
  framed.reserve(record.size() + 8);
  PutU32(framed, static_cast<uint32_t>(record.size()));
  PutU32(framed, Crc32(record));
  framed.append(record);
  return framed;
}

std::string Reason(const std::string& what, const std::string& path) {
  return what + "“" + path + "”：" + std::strerror(errno);
}

// FNV-1a, 64 bits. The value is part of the journal's file name, so with a changed hash existing
// journals would no longer be found.
uint64_t PathHash(std::string_view path) {
  uint64_t hash = 14695981039346656037ull;
  for (const char byte : path) {
    hash ^= static_cast<uint8_t>(byte);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool MakeFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0) return true;
  // Only a missing parent is worth another try; an existing entry counts as made.
  if (errno != ENOENT) return errno == EEXIST;
  const size_t slash = folder.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return false;
  // Parents made on the way (~/.local/state) get the usual mode; only the program's own folder
  // is private.
  const std::string parent = folder.substr(0, slash);
  if (::mkdir(parent.c_str(), 0755) != 0 && errno != EEXIST && !MakeFolder(parent)) return false;
  // Another process may have made the folder meanwhile, so EEXIST is success here too.
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string JournalFolder(const std::string& program) {
  const char* state = ::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/" + program;
  const char* home = ::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.local/state/" + program;
}

// realpath follows symbolic links, so a link and its target share one journal. It fails for a
// missing file, whose path is then only tidied as text: /a/../b becomes /b.
std::string AbsoluteDocumentPath(const std::string& path) {
  if (path.empty()) return path;
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string resolved(real);
    ::free(real);
    return resolved;
  }
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

std::string JournalPathFor(const std::string& folder, const std::string& documentPath) {
  const std::string absolute = AbsoluteDocumentPath(documentPath);
  std::string name = absolute.substr(absolute.find_last_of('/') + 1);
  // The journal's name is thus at most 64 + 1 + 16 + 8 = 89 bytes. A cut inside a multi-byte
  // character does no harm, as the loop turns its bytes into underscores.
  if (name.size() > 64) name.resize(64);
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    if (!plain) c = '_';
  }
  // A leading dot would hide the file; "." and ".." are no file names at all.
  if (!name.empty() && name.front() == '.') name.front() = '_';
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(PathHash(absolute)));
  return folder + "/" + name + "-" + hash + ".journal";
}

JournalWriter::JournalWriter(const std::string& folder, const std::string& documentPath,
                             const std::optional<FileStamp>& stamp,
                             std::chrono::milliseconds syncInterval)
    : syncInterval_(syncInterval), lastSync_(std::chrono::steady_clock::now()) {
  if (folder.empty()) throw FileError("没有可以存放恢复记录的文件夹");
  if (!MakeFolder(folder)) throw FileError(Reason("无法创建文件夹", folder));
  path_ = JournalPathFor(folder, documentPath);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) throw FileError(Reason("无法写入恢复记录", path_));
  // An older journal may have been made with a wider mode.
  ::fchmod(fd_, 0600);
  RecordWriter header;
  header.PutBytes(AbsoluteDocumentPath(documentPath));
  // The four numbers after the flag are written even without a stamp, so the header has the same
  // fields either way.
  header.PutNumber(stamp ? 1 : 0);
  header.PutNumber(stamp ? static_cast<int64_t>(stamp->device) : 0);
  header.PutNumber(stamp ? static_cast<int64_t>(stamp->inode) : 0);
  header.PutNumber(stamp ? stamp->size : 0);
  header.PutNumber(stamp ? stamp->modifiedNs : 0);
  // No destructor runs for an object whose constructor throws, so the descriptor is closed and the
  // partial journal removed here.
  try {
    Write(std::string(kMagic) + Framed(header.Bytes()));
  } catch (const FileError&) {
    ::close(fd_);
    ::unlink(path_.c_str());
    throw;
  }
  unsynced_ = true;
}

JournalWriter::~JournalWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void JournalWriter::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    // One call may take only a part, so the rest is offered again; a result of 0 counts as
    // failure, or the loop might never end.
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw FileError(Reason("无法写入恢复记录", path_));
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void JournalWriter::Append(std::string_view record) {
  // A reader takes a longer record for damage, and drops it with every record after it.
  if (record.size() > kLargestJournalRecord)
    throw FileError("一步修改太大，无法写入恢复记录“" + path_ + "”");
  std::string frame;
  PutU32(frame, static_cast<uint32_t>(record.size()));
  PutU32(frame, Crc32(record));
  // The record is written from where it is: one step of a large document may be hundreds of MB.
  Write(frame);
  Write(record);
  unsynced_ = true;
  // With an interval of 2 s, records at 0.5 s and 1.9 s after the last sync wait, and one at 2.1 s
  // syncs all three.
  if (std::chrono::steady_clock::now() - lastSync_ >= syncInterval_) Sync();
}

void JournalWriter::Sync() {
  if (!unsynced_) return;
  ::fdatasync(fd_);
  unsynced_ = false;
  lastSync_ = std::chrono::steady_clock::now();
}

std::optional<Journal> ReadJournal(const std::string& journalPath) {
  // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; the S_ISREG test then
  // turns the pipe away.
  const int fd = ::open(journalPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  if (bytes.compare(0, kMagic.size(), kMagic) != 0) return std::nullopt;
  std::vector<std::string> records;
  size_t position = kMagic.size();
  // The length test below comes before each step forward, so position never passes the end and
  // this subtraction cannot wrap.
  while (bytes.size() - position >= 8) {
    const uint32_t length = GetU32(bytes.data() + position);
    const uint32_t crc = GetU32(bytes.data() + position + 4);
    // With 20 bytes left, 12 follow the length and checksum, so a length of 13 ends the reading.
    if (length > kLargestJournalRecord || bytes.size() - position - 8 < length) break;
    std::string record = bytes.substr(position + 8, length);
    if (Crc32(record) != crc) break;
    records.push_back(std::move(record));
    position += 8 + length;
  }
  if (records.empty()) return std::nullopt;
  Journal journal;
  RecordReader header(records.front());
  int64_t hasStamp = 0, device = 0, inode = 0, size = 0, modified = 0;
  if (!header.GetBytes(journal.documentPath) || !header.GetNumber(hasStamp) ||
      !header.GetNumber(device) || !header.GetNumber(inode) || !header.GetNumber(size) ||
      !header.GetNumber(modified))
    return std::nullopt;
  if (hasStamp != 0) {
    journal.stamp =
        FileStamp{static_cast<uint64_t>(device), static_cast<uint64_t>(inode), size, modified};
  }
  journal.modifiedNs =
      static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  // Skips the header; the strings are moved, since one record may reach 1 GiB.
  journal.records.assign(std::make_move_iterator(records.begin() + 1),
                         std::make_move_iterator(records.end()));
  return journal;
}

void RecordWriter::PutNumber(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// The length goes first, so the bytes may hold anything, zeros included.
void RecordWriter::PutBytes(std::string_view bytes) {
  PutNumber(static_cast<int64_t>(bytes.size()));
  bytes_.append(bytes);
}

bool RecordReader::GetNumber(int64_t& value) {
  if (bytes_.size() - position_ < 8) return false;
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[position_ + i])) << (8 * i);
  value = static_cast<int64_t>(bits);
  position_ += 8;
  return true;
}

bool RecordReader::GetBytes(std::string& bytes) {
  const size_t start = position_;
  int64_t length = 0;
  if (!GetNumber(length)) return false;
  // A negative length is caught before the cast would make it huge. position_ goes back to before
  // the length, so a failed call consumes nothing.
  if (length < 0 || static_cast<uint64_t>(length) > bytes_.size() - position_) {
    position_ = start;
    return false;
  }
  bytes.assign(bytes_.substr(position_, static_cast<size_t>(length)));
  position_ += static_cast<size_t>(length);
  return true;
}

}  // namespace platform
