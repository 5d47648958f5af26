#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// What long work on one thread tells a thread watching it (bytes done of bytes expected), and how
// the watcher asks it to stop.
class WorkProgress {
 public:
  void AddTotal(uint64_t bytes) { total_ += bytes; }
  void Advance(uint64_t bytes) { done_ += bytes; }
  uint64_t Done() const { return done_; }
  uint64_t Total() const { return total_; }
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }

 private:
  std::atomic<uint64_t> done_{0};
  std::atomic<uint64_t> total_{0};
  std::atomic<bool> cancelled_{false};
};

namespace detail {
inline thread_local WorkProgress* currentWork = nullptr;
}

// The progress that reads on this thread report to, or null. Readers (ReadWholeFile) report the
// bytes they read and stop with FileError once it is cancelled, so a load run on a worker thread
// shows how far it is and ends early when the user gives it up, without passing the progress
// through every layer between.
inline WorkProgress* CurrentWorkProgress() { return detail::currentWork; }

// Makes `progress` the current progress of this thread while it lives.
class ScopedWorkProgress {
 public:
  explicit ScopedWorkProgress(WorkProgress& progress) : previous_(detail::currentWork) {
    detail::currentWork = &progress;
  }
  ~ScopedWorkProgress() { detail::currentWork = previous_; }
  ScopedWorkProgress(const ScopedWorkProgress&) = delete;
  ScopedWorkProgress& operator=(const ScopedWorkProgress&) = delete;

 private:
  WorkProgress* previous_;
};

}  // namespace platform
