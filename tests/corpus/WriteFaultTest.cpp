// Every writer against every fault a write can meet: each throws platform::FileError, leaves
// what stood at the target byte for byte, and leaves no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "corpus/WriteFaults.h"
#include "corpus/Writers.h"
#include "platform/FileError.h"
#include "support/TempDir.h"

namespace corpus {
void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }
}  // namespace corpus

namespace {

namespace fs = std::filesystem;
using corpus::Fault;
using corpus::FaultName;
using corpus::SetImmutable;
using corpus::Writer;

constexpr Fault kFaults[] = {Fault::DirectoryInPlace, Fault::MissingFolder, Fault::FileAsFolder,
                             Fault::NameTooLong,      Fault::SizeLimit,     Fault::Immutable};

const std::string kOriginal = "[Original]\r\nKeep = these bytes\r\n";

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Runs the writer in a child process whose files may not grow past a few bytes, with SIGXFSZ
// ignored so that the write fails with EFBIG instead of killing the process. The exit code
// says what the writer did: 0 threw FileError, 1 returned, 2 threw something else.
int WriteUnderSizeLimit(const Writer& writer, const std::string& folder, const std::string& base) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    int code = 1;
    try {
      writer.Write(folder, base);
    } catch (const platform::FileError&) {
      code = 0;
    } catch (...) {
      code = 2;
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class WriteFault : public ::testing::TestWithParam<std::tuple<Writer, Fault>> {};

TEST_P(WriteFault, ThrowsAndKeepsTheOriginal) {
  const Writer& writer = std::get<0>(GetParam());
  const Fault fault = std::get<1>(GetParam());
  testsupport::TempDir dir;
  std::string folder = dir.path();
  std::string base = "Target";
  std::string original;  // the file that must keep its bytes; empty when there is none

  switch (fault) {
    case Fault::DirectoryInPlace:
      fs::create_directory(dir.File(writer.FileName(base)));
      dir.Write(writer.FileName(base) + "/inside", kOriginal);
      original = dir.File(writer.FileName(base)) + "/inside";
      break;
    case Fault::MissingFolder:
      folder = dir.File("missing");
      break;
    case Fault::FileAsFolder:
      original = dir.Write("plain", kOriginal);
      folder = original;
      break;
    case Fault::NameTooLong:
      base = std::string(300, 'n');
      break;
    case Fault::SizeLimit:
    case Fault::Immutable:
      original = dir.Write(writer.FileName(base), kOriginal);
      break;
  }
  if (fault == Fault::Immutable && !SetImmutable(original, true))
    GTEST_SKIP() << "this file system or process cannot make files immutable";
  const std::set<std::string> before = Names(dir.path());

  if (fault == Fault::SizeLimit) {
    EXPECT_EQ(WriteUnderSizeLimit(writer, folder, base), 0) << "0 means FileError was thrown";
  } else {
    EXPECT_THROW(writer.Write(folder, base), platform::FileError);
  }

  if (fault == Fault::Immutable) SetImmutable(original, false);
  EXPECT_EQ(Names(dir.path()), before) << "no temporary file stays, nothing new appears";
  if (!original.empty()) {
    EXPECT_EQ(testsupport::ReadBytes(original), kOriginal);
  }
  if (fault == Fault::DirectoryInPlace) {
    EXPECT_TRUE(fs::is_directory(dir.File(writer.FileName(base))));
    EXPECT_EQ(testsupport::EntryCount(dir.File(writer.FileName(base))), 1u);
  }
}

// The same writers succeed where nothing is wrong, so a fault above is the fault's doing.
class WriteWithoutFault : public ::testing::TestWithParam<Writer> {};

TEST_P(WriteWithoutFault, ReplacesTheFileAndLeavesNothingElse) {
  const Writer& writer = GetParam();
  testsupport::TempDir dir;
  const std::string target = dir.Write(writer.FileName("Target"), kOriginal);
  writer.Write(dir.path(), "Target");
  EXPECT_NE(testsupport::ReadBytes(target), kOriginal);
  EXPECT_GT(testsupport::ReadBytes(target).size(), 1000u);
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 1u);
}

std::string WriterName(const ::testing::TestParamInfo<Writer>& info) { return info.param.name; }

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Writer, Fault>>& info) {
  return std::get<0>(info.param).name + "_" + FaultName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteFault,
                         ::testing::Combine(::testing::ValuesIn(corpus::AllWriters()),
                                            ::testing::ValuesIn(kFaults)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteWithoutFault, ::testing::ValuesIn(corpus::AllWriters()),
                         WriterName);

}  // namespace
