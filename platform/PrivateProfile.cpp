#include "platform/PrivateProfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/Decimal.h"
#include "platform/FileError.h"
#include "platform/MultiByteSearch.h"
#include "platform/SafeFileWriter.h"

namespace platform {

namespace {

constexpr size_t kValueBuffer = 260;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A settings line cannot hold a line end: a name or value given to these functions counts up to
// its first CR or LF, so that it never adds lines or sections of its own to the file.
std::string_view UpToLineEnd(std::string_view s) { return s.substr(0, s.find_first_of("\r\n")); }

// A value enclosed in a matching pair of double or single quotes loses them, as Windows reads
// it; a quote is never the second byte of a double-byte character.
std::string_view WithoutQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Equal names, folding only single-byte ASCII letters.
bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (IsLeadByte(x)) {
      if (x != y || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// A name with its single-byte ASCII letters folded to lower case: equal folded names are equal
// names to NamesEqual.
std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (size_t i = 0; i < folded.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(folded[i]);
    if (IsLeadByte(c)) {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      folded[i] = static_cast<char>(c + 32);
    }
  }
  return folded;
}

// One line of the file with its place in the buffer.
struct Line {
  size_t start;  // first byte
  size_t end;    // one past the last byte before the line end
  size_t next;   // first byte of the following line
};

// A line ends at CR LF, LF or a lone CR, as Windows reads a settings file. Neither byte is ever the
// second byte of a double-byte character.
// The first CR or LF from `from` on: two memchr scans of a window at a time, many times quicker
// than testing each byte against both, which counts on a file with a line of tens of megabytes.
size_t FindLineEnd(std::string_view text, size_t from) {
  constexpr size_t kWindow = 4096;
  for (; from < text.size(); from += kWindow) {
    const char* start = text.data() + from;
    const size_t length = std::min(kWindow, text.size() - from);
    const void* lf = std::memchr(start, '\n', length);
    const size_t limit = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : length;
    if (const void* cr = std::memchr(start, '\r', limit))
      return from + static_cast<size_t>(static_cast<const char*>(cr) - start);
    if (lf) return from + limit;
  }
  return std::string_view::npos;
}

bool NextLine(std::string_view text, size_t from, Line& line) {
  if (from >= text.size()) return false;
  const size_t stop = FindLineEnd(text, from);
  line.start = from;
  if (stop == std::string_view::npos) {
    line.end = line.next = text.size();
    return true;
  }
  line.end = stop;
  line.next = stop + 1;
  if (text[stop] == '\r' && line.next < text.size() && text[line.next] == '\n') ++line.next;
  return true;
}

// The line end that lines added to the file get: the file's own (CR LF, else LF, else CR), CR LF
// for a new file.
std::string NewlineOf(std::string_view content) {
  if (content.find("\r\n") != std::string_view::npos) return "\r\n";
  if (content.find('\n') != std::string_view::npos) return "\n";
  if (content.find('\r') != std::string_view::npos) return "\r";
  return "\r\n";
}

// The section name of a header line, or false when the line is no header.
bool SectionName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  const size_t close = FindDelimiter(line, ']', 1);
  name = Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  return true;
}

bool KeyName(std::string_view line, std::string_view& name, size_t& equals) {
  equals = FindDelimiter(line, '=');
  if (equals == std::string_view::npos) return false;
  name = Trim(line.substr(0, equals));
  return true;
}

// Where a key stands in the file, found by one walk over its lines.
struct Location {
  bool sectionFound = false;
  bool keyFound = false;
  Line keyLine{};
  size_t valueStart = 0;   // first byte after '=' of the key line
  size_t insertAfter = 0;  // end of the section's last non-empty line (its `next` offset)
};

Location Find(std::string_view text, std::string_view section, std::string_view key) {
  section = UpToLineEnd(section);
  key = UpToLineEnd(key);
  Location where;
  bool inSection = false;
  Line line{};
  for (size_t at = 0; NextLine(text, at, line); at = line.next) {
    const std::string_view content = text.substr(line.start, line.end - line.start);
    std::string_view name;
    if (SectionName(content, name)) {
      if (inSection) break;  // the first matching section ends here
      inSection = NamesEqual(name, section);
      if (inSection) {
        where.sectionFound = true;
        where.insertAfter = line.next;
      }
      continue;
    }
    if (!inSection) continue;
    if (!Trim(content).empty()) where.insertAfter = line.next;
    size_t equals = 0;
    if (KeyName(content, name, equals) && NamesEqual(name, key)) {
      where.keyFound = true;
      where.keyLine = line;
      where.valueStart = line.start + equals + 1;
      return where;
    }
  }
  return where;
}

// A descriptor that is closed, and so unlocked, when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

bool Lock(int fd, int operation) {
  while (::flock(fd, operation) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool ReadAll(int fd, std::string& content) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    content.reserve(static_cast<size_t>(info.st_size));
  char piece[65536];
  for (;;) {
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    content.append(piece, static_cast<size_t>(got));
  }
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opening never waits: a FIFO or a device is never opened for a blocking read.
int OpenWithoutWaiting(const std::string& file, int flags) {
  return ::open(file.c_str(), flags | O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
}

// The file's bytes read under a shared lock; empty when the file is missing, is no regular file
// or cannot be read, which reads as defaults.
std::string ReadBytes(const std::string& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  const Descriptor fd(OpenWithoutWaiting(file, 0));
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  std::string content;
  if (!Lock(fd.get(), LOCK_SH) || !ReadAll(fd.get(), content)) return {};
  return content;
}

[[noreturn]] void Refuse(const std::string& file, const std::string& reason) {
  throw FileError("Cannot write settings file " + file + ": " + reason);
}

[[noreturn]] void Unreadable(const std::string& file, int error) {
  Refuse(file,
         std::string("it cannot be read (") + std::strerror(error) + "), so it was left as it is");
}

// Opens the settings file for a read-modify-write, creating a missing one, and holds an exclusive
// lock on it until the descriptor goes; `content` gets its bytes. A writer that replaced the file
// while this one waited for the lock leaves the lock on a file no longer in place, so the path is
// opened again until the locked file is the one in place. Throws FileError for anything but a
// regular file and for a file that exists but cannot be read: rewriting it would drop every
// setting it holds.
int OpenLocked(const std::string& file, std::string& content) {
  for (;;) {
    struct stat named {};
    const bool exists = ::stat(file.c_str(), &named) == 0;
    if (exists && !S_ISREG(named.st_mode))
      Refuse(file, S_ISDIR(named.st_mode) ? std::strerror(EISDIR) : "it is not a regular file");
    const int opened = OpenWithoutWaiting(file, O_CREAT);
    if (opened < 0) {
      const int error = errno;
      if (exists) Unreadable(file, error);
      Refuse(file, std::strerror(error));
    }
    Descriptor fd(opened);
    struct stat locked {};
    if (::fstat(fd.get(), &locked) != 0) Unreadable(file, errno);
    if (!S_ISREG(locked.st_mode)) Refuse(file, "it is not a regular file");
    if (!Lock(fd.get(), LOCK_EX)) Refuse(file, std::strerror(errno));
    if (::stat(file.c_str(), &named) != 0 || !SameFile(named, locked)) continue;
    content.clear();
    if (!ReadAll(fd.get(), content)) Unreadable(file, errno);
    return fd.release();
  }
}

// The value as read: the bytes after '=' trimmed and without their outer quotes, or the trimmed
// default when the key is missing.
std::string_view ValueRead(std::string_view content, bool found, size_t start, size_t end,
                           std::string_view defaultValue) {
  if (!found) return Trim(defaultValue);
  return WithoutQuotes(Trim(content.substr(start, end - start)));
}

// What fits the 260-byte buffer of a read, never half a character.
std::string_view CutToBuffer(std::string_view value) {
  if (value.size() <= kValueBuffer - 1) return value;
  size_t cut = 0;
  while (cut < kValueBuffer - 1) {
    const size_t step = IsLeadByte(static_cast<unsigned char>(value[cut])) ? 2 : 1;
    if (cut + step > kValueBuffer - 1) break;
    cut += step;
  }
  return value.substr(0, cut);
}

// A number read through GetProfileString with this default tells a missing key.
const std::string& MissingNumber() {
  static const std::string kMissing = "\x01";
  return kMissing;
}

int32_t NumberRead(const std::string& value, int32_t defaultValue) {
  if (value == MissingNumber() || value.empty()) return defaultValue;
  return AtoI(value);
}

}  // namespace

std::string GetWholeProfileString(const std::string& file, const std::string& section,
                                  const std::string& key, const std::string& defaultValue) {
  const std::string content = ReadBytes(file);
  const Location where = Find(content, section, key);
  return std::string(
      ValueRead(content, where.keyFound, where.valueStart, where.keyLine.end, defaultValue));
}

std::string GetProfileString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& defaultValue) {
  const std::string content = ReadBytes(file);
  const Location where = Find(content, section, key);
  return std::string(CutToBuffer(
      ValueRead(content, where.keyFound, where.valueStart, where.keyLine.end, defaultValue)));
}

int32_t GetProfileInt(const std::string& file, const std::string& section, const std::string& key,
                      int32_t defaultValue) {
  return NumberRead(GetProfileString(file, section, key, MissingNumber()), defaultValue);
}

ProfileSnapshot::ProfileSnapshot(const std::string& file) : content_(ReadBytes(file)) {
  // The walk of Find, once: only the first section of a name counts, and in it the first key line
  // of a name. A name that ends in a lone lead byte equals no name, not even itself.
  std::unordered_map<std::string, Range>* keys = nullptr;
  Line line{};
  for (size_t at = 0; NextLine(content_, at, line); at = line.next) {
    const std::string_view text =
        std::string_view(content_).substr(line.start, line.end - line.start);
    std::string_view name;
    if (SectionName(text, name)) {
      keys = nullptr;
      if (!NamesEqual(name, name)) continue;
      const auto [section, added] = sections_.try_emplace(FoldedName(name));
      if (added) keys = &section->second;
      continue;
    }
    if (keys == nullptr) continue;
    size_t equals = 0;
    if (KeyName(text, name, equals) && NamesEqual(name, name))
      keys->try_emplace(FoldedName(name), Range{line.start + equals + 1, line.end});
  }
}

const ProfileSnapshot::Range* ProfileSnapshot::Find(std::string_view section,
                                                    std::string_view key) const {
  const auto found = sections_.find(FoldedName(UpToLineEnd(section)));
  if (found == sections_.end()) return nullptr;
  const auto value = found->second.find(FoldedName(UpToLineEnd(key)));
  return value == found->second.end() ? nullptr : &value->second;
}

std::string ProfileSnapshot::GetWholeProfileString(const std::string& section,
                                                   const std::string& key,
                                                   const std::string& defaultValue) const {
  const Range* range = Find(section, key);
  return std::string(ValueRead(content_, range != nullptr, range ? range->start : 0,
                               range ? range->end : 0, defaultValue));
}

std::string ProfileSnapshot::GetProfileString(const std::string& section, const std::string& key,
                                              const std::string& defaultValue) const {
  const Range* range = Find(section, key);
  return std::string(CutToBuffer(ValueRead(content_, range != nullptr, range ? range->start : 0,
                                           range ? range->end : 0, defaultValue)));
}

int32_t ProfileSnapshot::GetProfileInt(const std::string& section, const std::string& key,
                                       int32_t defaultValue) const {
  return NumberRead(GetProfileString(section, key, MissingNumber()), defaultValue);
}

void WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) {
  WriteProfileStrings(file, section, {{key, value}});
}

void WriteProfileStrings(const std::string& file, const std::string& sectionGiven,
                         const std::vector<std::pair<std::string, std::string>>& entriesGiven) {
  const std::string_view section = UpToLineEnd(sectionGiven);
  std::vector<std::pair<std::string_view, std::string_view>> entries;
  entries.reserve(entriesGiven.size());
  for (const auto& [key, value] : entriesGiven)
    entries.emplace_back(UpToLineEnd(key), UpToLineEnd(value));
  std::string content;
  const Descriptor lock(OpenLocked(file, content));
  const std::string newline = NewlineOf(content);

  std::vector<Line> lines;
  Line line{};
  for (size_t at = 0; NextLine(content, at, line); at = line.next) lines.push_back(line);
  const auto text = [&](const Line& l) {
    return std::string_view(content).substr(l.start, l.end - l.start);
  };

  // The first matching section: its header line, where new keys go, and its key lines by name.
  size_t header = lines.size();
  size_t insertAfter = lines.size();
  std::unordered_map<std::string, size_t> keyLines;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view name;
    if (SectionName(text(lines[i]), name)) {
      if (header != lines.size()) break;
      if (NamesEqual(name, section)) header = insertAfter = i;
      continue;
    }
    if (header == lines.size()) continue;
    if (!Trim(text(lines[i])).empty()) insertAfter = i;
    size_t equals = 0;
    if (KeyName(text(lines[i]), name, equals)) keyLines.emplace(FoldedName(name), i);
  }

  // Later entries for the same key win, as if each were written in turn.
  std::unordered_map<size_t, std::string> replaced;
  std::vector<std::pair<std::string_view, std::string_view>> appended;
  std::unordered_map<std::string, size_t> appendedKeys;
  for (const auto& [key, value] : entries) {
    const std::string folded = FoldedName(Trim(key));
    if (const auto found = keyLines.find(folded); found != keyLines.end()) {
      const Line& target = lines[found->second];
      const size_t equals = FindDelimiter(text(target), '=');
      replaced[found->second] =
          std::string(Trim(text(target).substr(0, equals))).append("=").append(value);
    } else if (const auto added = appendedKeys.find(folded); added != appendedKeys.end()) {
      appended[added->second].second = value;  // the key keeps its first spelling
    } else {
      appendedKeys.emplace(folded, appended.size());
      appended.emplace_back(key, value);
    }
  }

  std::string result;
  result.reserve(content.size() + 64 * appended.size());
  const auto appendNewKeys = [&] {
    for (const auto& [key, value] : appended)
      result.append(key).append("=").append(value).append(newline);
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto replacement = replaced.find(i);
    if (replacement != replaced.end()) {
      result.append(replacement->second);
    } else {
      result.append(text(lines[i]));
    }
    result.append(content, lines[i].end, lines[i].next - lines[i].end);
    if (i == insertAfter && !appended.empty()) {
      // The section's last line may lack a line end at the end of the file.
      if (lines[i].end == lines[i].next) result.append(newline);
      appendNewKeys();
    }
  }
  if (header == lines.size()) {
    if (!result.empty() && result.back() != '\n' && result.back() != '\r') result.append(newline);
    result.append("[").append(section).append("]").append(newline);
    appendNewKeys();
  }
  WriteFileAtomically(file, result);
}

}  // namespace platform
