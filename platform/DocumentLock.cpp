/*
 * Makes, judges and removes the lock file beside a document. Take creates the file, or reads the
 * owner from one already there and decides whether it is live or stale; a stale one is removed and
 * the creation tried again. While the lock is held, fd_ stays open, which keeps the flock, and
 * path_ names the file that Release removes.
 */
#include "platform/DocumentLock.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <ctime>
#include <string_view>

namespace platform {
namespace {

constexpr int kAttempts = 4;
constexpr size_t kMostOwnerBytes = 4096;

std::string HostName() {
  // One byte less than the buffer is offered, so a name cut short still ends in a zero.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

std::string UserName() {
  const uid_t uid = ::geteuid();
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_name != nullptr && found->pw_name[0] != '\0')
    return found->pw_name;
  if (const char* user = ::getenv("USER"); user != nullptr && user[0] != '\0') return user;
  return std::to_string(uid);
}

std::string OwnerText(const LockOwner& owner) {
  return "user=" + owner.user + "\nhost=" + owner.host + "\npid=" + std::to_string(owner.pid) +
         "\nstarted=" + std::to_string(owner.startedSeconds) + "\n";
}

// Gives 0 unless the whole text is a number, which makes ParseOwner refuse a damaged pid.
int64_t ToNumber(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// False when the text is no owner (a lock file cut short, or something else in its place).
bool ParseOwner(std::string_view text, LockOwner& owner) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const size_t equals = line.find('=');
    // Lines without "=" and unknown keys are passed over, and a repeated key takes its last value.
    // Only host and pid are required, as the stale test needs both.
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (key == "user") owner.user = value;
    if (key == "host") owner.host = value;
    if (key == "pid") owner.pid = ToNumber(value);
    if (key == "started") owner.startedSeconds = ToNumber(value);
  }
  return !owner.host.empty() && owner.pid > 0;
}

// Reads at most kMostOwnerBytes, so a large file under the lock's name costs little. A read error
// ends the text early, and ParseOwner judges what came.
std::string ReadSmallFile(int fd) {
  std::string text(kMostOwnerBytes, '\0');
  size_t size = 0;
  while (size < text.size()) {
    const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size += static_cast<size_t>(got);
  }
  text.resize(size);
  return text;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// Compares device and inode, since the name may meanwhile lead to another process's new lock.
// lstat looks at a link itself, so a link to the open file does not count as the same.
bool SameFile(int fd, const std::string& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool ProcessGone(int64_t pid) {
  // Signal 0 only asks whether the process exists. ESRCH alone means gone; EPERM means it runs
  // under another user. Zero and negative numbers are kept out because kill takes them as process
  // groups.
  return pid > 0 && pid <= INT32_MAX && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

// For example, "maps/a.txt" gives "maps/.~lock.a.txt#", and "a.txt" gives ".~lock.a.txt#".
std::string LockFilePath(const std::string& document) {
  const size_t slash = document.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : document.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? document : document.substr(slash + 1);
  return folder + ".~lock." + name + "#";
}

LockOwner ThisProcessAsOwner() {
  return LockOwner{UserName(), HostName(), static_cast<int64_t>(::getpid()),
                   static_cast<int64_t>(std::time(nullptr))};
}

DocumentLock::Outcome DocumentLock::Take(const std::string& document, LockOwner* holder) {
  // The earlier lock goes first, so it is given up even when the new one cannot be had.
  Release();
  const std::string path = LockFilePath(document);
  const LockOwner self = ThisProcessAsOwner();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // O_EXCL makes the test for an existing file and its creation one step, so two processes
    // cannot both succeed here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) {
      // Held from the first moment, so that a reader finding the file still empty sees it live.
      ::flock(fd, LOCK_EX | LOCK_NB);
      if (!WriteAll(fd, OwnerText(self))) {
        if (SameFile(fd, path)) ::unlink(path.c_str());
        ::close(fd);
        return Outcome::kNotPossible;
      }
      fd_ = fd;
      path_ = path;
      return Outcome::kTaken;
    }
    if (errno != EEXIST) return Outcome::kNotPossible;

    const int existing = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (existing < 0) {
      if (errno == ENOENT) continue;  // released in the meantime
      return Outcome::kNotPossible;   // a link, or no permission to read it
    }
    struct stat info {};
    if (::fstat(existing, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(existing);
      return Outcome::kNotPossible;
    }
    LockOwner owner;
    const bool known = ParseOwner(ReadSmallFile(existing), owner);
    // This flock belongs to `existing` and ends when that is closed, so it never becomes the lock
    // itself; the next attempt has to create a new file.
    const bool flocked = ::flock(existing, LOCK_EX | LOCK_NB) == 0;
    // Known owners are judged by their process; a file without one by whether anybody holds it.
    const bool stale = known ? owner.host == self.host && ProcessGone(owner.pid) : flocked;
    if (!stale) {
      ::close(existing);
      // When the text could not be parsed, this owner may be empty or only partly filled.
      if (holder != nullptr) *holder = owner;
      return Outcome::kHeldByOther;
    }
    // Only one of several processes taking over the same stale lock gets its flock, and it
    // removes the file only while the name still leads to it.
    if (flocked && SameFile(existing, path)) ::unlink(path.c_str());
    ::close(existing);
  }
  // Reached when every attempt found a lock that was released or stale, so the loop cannot go on
  // forever against busy rivals.
  return Outcome::kNotPossible;
}

void DocumentLock::Release() {
  if (fd_ < 0) return;
  // Removed before the close, so that the name is gone by the time the flock ends.
  if (SameFile(fd_, path_)) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace platform
