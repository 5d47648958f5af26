#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Who holds a document's lock.
struct LockOwner {
  std::string user;
  std::string host;
  int64_t pid = 0;
  int64_t startedSeconds = 0;  // when the lock was taken, seconds since the epoch
};

// The lock file beside a document: a hidden ".~lock.<name>#" in the document's folder, the same
// for both programs.
std::string LockFilePath(const std::string& document);

// The owner this process writes into the locks it takes.
LockOwner ThisProcessAsOwner();

// An advisory lock per open document, so that a second program (or instance) opening the same
// file can say who edits it. The lock file is made with O_EXCL and holds the owner's user, host,
// process id and start time; the holder also keeps an flock on it while it lives. A lock left by
// a process gone from this host is stale and taken over; one from another host counts as live,
// since its process cannot be asked. Links are never followed, neither to make nor to remove it.
class DocumentLock {
 public:
  enum class Outcome {
    kTaken,        // this object holds the lock
    kHeldByOther,  // a live owner holds it (see `holder`)
    kNotPossible,  // no lock can be made there (a read-only folder, a link in its place): open
                   // without one
  };

  DocumentLock() = default;
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;
  ~DocumentLock() { Release(); }

  // Takes the lock of `document`, releasing one held before. `holder`, when given, receives the
  // owner of a lock held by another.
  Outcome Take(const std::string& document, LockOwner* holder = nullptr);
  // Removes the lock file, when it is still the one this object made.
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace platform
