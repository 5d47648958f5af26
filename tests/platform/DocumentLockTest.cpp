#include "platform/DocumentLock.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

using platform::DocumentLock;
using platform::LockOwner;
using Outcome = platform::DocumentLock::Outcome;
using testsupport::ReadBytes;

std::string OwnerFile(const std::string& user, const std::string& host, int64_t pid) {
  return "user=" + user + "\nhost=" + host + "\npid=" + std::to_string(pid) +
         "\nstarted=1700000000\n";
}

// The id of a process that has ended and been reaped.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(DocumentLock, TheLockFileNamesItsOwnerAndKeepsASecondTakerOut) {
  testsupport::TempDir dir;
  const std::string document = dir.Write("City.ini", "x");
  EXPECT_EQ(platform::LockFilePath(document), dir.File(".~lock.City.ini#"));
  EXPECT_EQ(platform::LockFilePath("City.ini"), ".~lock.City.ini#");

  const LockOwner self = platform::ThisProcessAsOwner();
  {
    DocumentLock first;
    ASSERT_EQ(first.Take(document), Outcome::kTaken);
    const std::string text = ReadBytes(dir.File(".~lock.City.ini#"));
    EXPECT_NE(text.find("user=" + self.user + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("host=" + self.host + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("pid=" + std::to_string(::getpid()) + "\n"), std::string::npos) << text;

    DocumentLock second;
    LockOwner holder;
    EXPECT_EQ(second.Take(document, &holder), Outcome::kHeldByOther);
    EXPECT_EQ(holder.user, self.user);
    EXPECT_EQ(holder.host, self.host);
    EXPECT_EQ(holder.pid, ::getpid());
    EXPECT_FALSE(second.Held());
    second.Release();  // holds nothing: removes nothing
    EXPECT_EQ(testsupport::EntryCount(dir.path()), 2u);
  }
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 1u);  // removed when released
  DocumentLock again;
  EXPECT_EQ(again.Take(document), Outcome::kTaken);
}

// A lock of a process gone from this host is taken over; a lock from another host, or one whose
// process lives, is not; nor is a lock file without an owner that somebody holds.
TEST(DocumentLock, StaleLocksAreTakenOverAndLiveOnesKept) {
  const LockOwner self = platform::ThisProcessAsOwner();
  struct Case {
    const char* what;
    std::string lockBytes;
    Outcome outcome;
  };
  const Case cases[] = {
      {"ended process here", OwnerFile("ann", self.host, EndedProcess()), Outcome::kTaken},
      {"ended process elsewhere", OwnerFile("ann", self.host + "-other", EndedProcess()),
       Outcome::kHeldByOther},
      {"live process here", OwnerFile("ann", self.host, ::getppid()), Outcome::kHeldByOther},
      {"empty, nobody holding it", "", Outcome::kTaken},
      {"garbage", "\x01\x02\n=\n", Outcome::kTaken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const std::string document = dir.Write("City.ini", "x");
    dir.Write(".~lock.City.ini#", c.lockBytes);
    DocumentLock lock;
    LockOwner holder;
    EXPECT_EQ(lock.Take(document, &holder), c.outcome);
    if (c.outcome == Outcome::kTaken) {
      EXPECT_NE(ReadBytes(dir.File(".~lock.City.ini#")).find("pid=" + std::to_string(::getpid())),
                std::string::npos);
    } else {
      EXPECT_EQ(holder.user, "ann");
      EXPECT_EQ(ReadBytes(dir.File(".~lock.City.ini#")), c.lockBytes);
    }
  }
}

// A link where the lock file goes is neither followed nor removed: the document opens without a
// lock. So does a document in a folder where no file can be made.
TEST(DocumentLock, ALinkOrAReadOnlyFolderGivesNoLockAndTouchesNothing) {
  testsupport::TempDir dir;
  const std::string document = dir.Write("City.ini", "x");
  const std::string outside = dir.Write("outside", "keep");
  ASSERT_EQ(::symlink(outside.c_str(), dir.File(".~lock.City.ini#").c_str()), 0);
  {
    DocumentLock lock;
    EXPECT_EQ(lock.Take(document), Outcome::kNotPossible);
  }
  EXPECT_EQ(ReadBytes(outside), "keep");
  struct stat info {};
  EXPECT_EQ(::lstat(dir.File(".~lock.City.ini#").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));

  ASSERT_EQ(::unlink(dir.File(".~lock.City.ini#").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", dir.File(".~lock.City.ini#").c_str()), 0);  // dangling
  {
    DocumentLock lock;
    EXPECT_EQ(lock.Take(document), Outcome::kNotPossible);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));

  // Run as an unprivileged user, for whom a read-only folder is one.
  testsupport::TempDir shut;
  const std::string locked = shut.Write("City.ini", "x");
  ASSERT_EQ(::chmod(shut.path().c_str(), 0555), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(2);
    DocumentLock lock;
    ::_exit(lock.Take(locked) == Outcome::kNotPossible ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(testsupport::EntryCount(shut.path()), 1u);
}

// The lock is removed only while its name still leads to the file this lock made.
TEST(DocumentLock, ReleaseLeavesALockFileThatIsNoLongerItsOwn) {
  testsupport::TempDir dir;
  const std::string document = dir.Write("City.ini", "x");
  DocumentLock lock;
  ASSERT_EQ(lock.Take(document), Outcome::kTaken);
  const std::string lockFile = dir.File(".~lock.City.ini#");
  ASSERT_EQ(::unlink(lockFile.c_str()), 0);
  dir.Write(".~lock.City.ini#", "user=bo\nhost=h\npid=1\n");
  lock.Release();
  EXPECT_EQ(ReadBytes(lockFile), "user=bo\nhost=h\npid=1\n");
}

}  // namespace
