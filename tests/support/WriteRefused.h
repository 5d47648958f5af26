#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/FileError.h"
#include "support/TempDir.h"

namespace testsupport {

// Runs `write` in a child process whose files may not grow past 4 KiB (a limit that holds even
// for root) and expects it to throw platform::FileError there, leaving `file` with its bytes and
// its folder with the entries it had: no temporary file stays behind.
template <class Write>
void ExpectWriteRefusedAtSizeLimit(const std::string& file, Write write) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  const std::string before = ReadBytes(file);
  const size_t entries = EntryCount(folder);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      write();
    } catch (const platform::FileError&) {
      ::_exit(7);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7) << "the write did not report the refused write";
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(EntryCount(folder), entries);
}

}  // namespace testsupport
