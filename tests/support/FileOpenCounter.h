#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace testsupport {

// Counts the times a file is opened from now on, by any code of this process or another, through
// inotify: how often a batch of reads goes back to the file, seen from outside the reader. An open
// is always followed by its close, so no two open events queue side by side and merge.
class FileOpenCounter {
 public:
  explicit FileOpenCounter(const std::string& file)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, file.c_str(), IN_OPEN | IN_CLOSE);
  }
  ~FileOpenCounter() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileOpenCounter(const FileOpenCounter&) = delete;
  FileOpenCounter& operator=(const FileOpenCounter&) = delete;

  bool Watching() const { return fd_ >= 0; }

  // The opens since the counter was made; -1 when the events could not be read.
  int Opens() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got < 0) return errno == EAGAIN ? opens_ : -1;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->mask & IN_OPEN) ++opens_;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

 private:
  int fd_;
  int opens_ = 0;
};

}  // namespace testsupport
