/*
 * Saves files through WriteFileAtomically and TextFileWriter and checks what is left on disk,
 * after success as well as after failure. Besides the content, the tests look at what a careless
 * replacement would lose: mode, owner, symbolic links and further hard links. Counting the
 * folder's entries afterwards shows whether a temporary or backup file stayed behind. Two tests
 * fork, because ending a process without cleanup or giving up root cannot be undone in the test
 * process itself.
 */
#include "platform/SafeFileWriter.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/FileError.h"
#include "support/TempDir.h"
#include "support/WriteRefused.h"

namespace {

using testsupport::ReadBytes;

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(SafeFileWriter, WritesCrLfLinesAndReplacesWholeFile) {
  testsupport::TempDir dir;
  const std::string file = dir.Write("t.ini", "old content that is longer\n");
  platform::TextFileWriter writer;
  writer.WriteLine("[A]");
  writer.WriteLine("");
  writer.Commit(file);
  // Every WriteLine ends its line with CR LF, the last one too, so the empty line adds just those
  // two bytes.
  EXPECT_EQ(ReadBytes(file), "[A]\r\n\r\n");
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 1u);
}

TEST(SafeFileWriter, KeepsModeAndMakesReadOnlyTargetWritable) {
  testsupport::TempDir dir;
  const std::string kept = dir.Write("kept", "x");
  ::chmod(kept.c_str(), 0640);
  platform::WriteFileAtomically(kept, "y");
  EXPECT_EQ(ModeOf(kept), 0640u);

  const std::string readOnly = dir.Write("ro", "x");
  ::chmod(readOnly.c_str(), 0444);
  platform::WriteFileAtomically(readOnly, "y");
  EXPECT_EQ(ReadBytes(readOnly), "y");
  // The owner's write bit is added and the rest kept: 0444 | 0200 is 0644.
  EXPECT_EQ(ModeOf(readOnly), 0644u);
}

TEST(SafeFileWriter, FollowsSymbolicLinks) {
  testsupport::TempDir dir;
  const std::string target = dir.Write("target", "x");
  const std::string link = dir.File("link");
  // The link's text is relative, so it has to be resolved from the folder holding the link, not
  // from the working directory.
  std::filesystem::create_symlink("target", link);
  platform::WriteFileAtomically(link, "new");
  // Renaming a new file onto the link's own path would have put a regular file in its place and
  // left the target old.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "new");
}

TEST(SafeFileWriter, FailuresThrowAndLeaveEverythingAsItWas) {
  testsupport::TempDir dir;
  const std::string original = dir.Write("orig", "keep me");
  std::filesystem::create_directory(dir.File("folder"));
  const std::string targets[] = {
      dir.File("folder"),               // a folder in the target's place
      dir.File("missing/x.ini"),        // a missing folder
      original + "/x.ini",              // a regular file used as a folder
      dir.File(std::string(300, 'n')),  // a name over 255 bytes
      "",
  };
  for (const std::string& target : targets) {
    EXPECT_THROW(platform::WriteFileAtomically(target, "data"), platform::FileError) << target;
  }
  EXPECT_EQ(ReadBytes(original), "keep me");
  // The two entries are the original file and the folder created above.
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 2u);  // no temporary file stays
}

TEST(SafeFileWriter, SizeLimitHitMidWriteKeepsTheOriginal) {
  testsupport::TempDir dir;
  const std::string file = dir.Write("limited", "original bytes");
  testsupport::ExpectWriteRefusedAtSizeLimit(
      file, [&] { platform::WriteFileAtomically(file, std::string(100000, 'z')); });
}

TEST(SafeFileWriter, AWriterEndedBeforeCommitLeavesNoFileBehind) {
  testsupport::TempDir dir;
  const std::string file = dir.Write("data.ini", "original bytes");
  const std::string created = dir.File("new.ini");
  // One target exists and the other does not: the first must keep its old bytes, the second must
  // not appear at all.
  for (const std::string& target : {file, created}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The process ends the way a crash would: no destructor runs.
      platform::TextFileWriter writer(target);
      // About 3.2 MB at 32 bytes a line. The child then exits without Commit, so anything the
      // writer had put into the folder under a name would still be there to be counted below.
      for (int i = 0; i < 100000; ++i) writer.WriteLine("a line of the file being saved");
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
  }
  EXPECT_EQ(ReadBytes(file), "original bytes");
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 1u);
}

TEST(SafeFileWriter, AFileWithSeveralNamesKeepsThemAll) {
  testsupport::TempDir dir;
  // Longer than the new content, so that an old tail left behind by writing over the file without
  // shortening it would show.
  const std::string file = dir.Write("data.ini", "old bytes, longer than the new ones");
  const std::string other = dir.File("other-name.ini");
  ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  platform::WriteFileAtomically(file, "new bytes");
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(ReadBytes(other), "new bytes");
  // The same inode means the bytes were written into the existing file. A rename would give this
  // name a new inode and leave the other name with the old content.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 2u);  // the backup is gone
}

TEST(SafeFileWriter, AGroupMemberSavingAnotherUsersFileLeavesItTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file owned by another user";
  testsupport::TempDir dir;
  const std::string file = dir.Write("shared.ini", "old bytes");
  // The same number serves as group and, in the child, as user; the file belongs to user 0, so
  // only its group permission lets the child write.
  const gid_t group = 65534;
  ASSERT_EQ(::chown(file.c_str(), 0, group), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
  // mkdtemp makes the folder for its owner alone, so without this the child could not even reach
  // the file.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The user id has to change last, since without root the process may no longer set its groups.
  // Exit code 2 means the privileges could not be dropped, 3 that the save was refused. _exit
  // keeps the child from running the parent's cleanup, which would include removing the folder.
  if (child == 0) {
    // The unprivileged user "nobody", a member of the file's group.
    if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(65534) != 0) ::_exit(2);
    try {
      platform::WriteFileAtomically(file, "saved by a group member");
    } catch (const platform::FileError&) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(ReadBytes(file), "saved by a group member");
  // A file created by the child and renamed into place would belong to user 65534.
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_gid, group);
  EXPECT_EQ(info.st_mode & 07777, 0660u);
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 1u);
}

}  // namespace
