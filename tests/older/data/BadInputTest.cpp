/*
 * Feeds damaged, huge and absent files to both readers, Load for records and LoadTextTable for
 * texts. A reader may refuse such a file by returning 0, but it must not crash, change the file or
 * cut a long line. Folders and missing files count as empty tables and not as errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "DataFixture.h"
#include "older/data/SIniFile.h"

namespace {

using testsupport::ReadBytes;

// The fixed seed makes the bytes the same on each run, so a failure can be repeated.
std::string Garbage(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

struct BadFile {
  const char* name;
  std::string bytes;
};

std::vector<BadFile> BadFiles() {
  std::string hugeKey = "[A]\nk=";
  hugeKey.append(50u << 20, 'v');
  std::string hugeText = "String = 1,";
  hugeText.append(50u << 20, '\xA4');
  std::string garbageWithLines = Garbage(1 << 13, 3);
  // A line end at each 37th byte makes lines out of the noise. Since 111 is 3 * 37, the "[" at 1,
  // 112, 223 and so on falls right after a line end, so each third line starts like a header.
  for (size_t i = 0; i < garbageWithLines.size(); i += 37) garbageWithLines[i] = '\n';
  for (size_t i = 1; i < garbageWithLines.size(); i += 111) garbageWithLines[i] = '[';
  return {
      {"garbage", Garbage(1 << 14, 1)},
      {"garbage with lines", garbageWithLines},
      {"NUL bytes", std::string("[A\0B]\nk\0=v\0;c\0\n[\0]\n\0\0\0\n[C]\n", 24)},
      {"cut characters", "[\xA4\n\xA4=\xA4\n[A]\nk=\xA4\n\xFF\xFF=\x81\n[B]\n[C]\nk=\xFE"},
      {"50 MB key line", hugeKey},
      {"50 MB text line", hugeText},
      {"CR only", "[A]\rk=v\r[B]\rk=v\r[C]\r"},
      {"empty", ""},
  };
}

class BadInput : public oldertest::DataFixture {};

TEST_F(BadInput, ReadersNeitherCrashNorTouchTheFile) {
  for (const BadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.name);
    const std::string path = dir.Write("bad.ini", bad.bytes);
    older::SIniFile data = Model();
    const int loaded = data.Load(path);
    EXPECT_TRUE(loaded == 0 || loaded == 1);
    older::SIniFile table = Model();
    const int read = table.LoadTextTable(path);
    EXPECT_TRUE(read == 0 || read == 1);
    for (int32_t id : {0, 1, -1}) table.GetText(id);
    // Compared with == inside EXPECT_TRUE, so that a failure does not print 50 MB of bytes.
    EXPECT_TRUE(ReadBytes(path) == bad.bytes);
    // Loading may write an inferred description for bad.ini. All cases share that name, so without
    // this the next one would be read with the columns of the last.
    std::filesystem::remove(Settings());
  }
}

TEST_F(BadInput, LongLinesAreKeptWhole) {
  std::string text(50u << 20, '\xA4');
  const std::string path = dir.Write("long.ini", "[STRING]\nString = 1," + text + "\n");
  older::SIniFile table = Model();
  ASSERT_EQ(table.LoadTextTable(path), 1);
  ASSERT_EQ(table.texts.GetCount(), 1);
  EXPECT_EQ(table.GetText(1).size(), text.size());
}

TEST_F(BadInput, FoldersAndMissingFilesReadAsEmpty) {
  for (const std::string& path : {dir.path(), dir.File("missing.ini"), std::string()}) {
    older::SIniFile data = Model();
    EXPECT_EQ(data.Load(path), 1);
    EXPECT_EQ(data.records.GetCount(), 0);
    older::SIniFile table = Model();
    EXPECT_EQ(table.LoadTextTable(path), 1);
    EXPECT_EQ(table.texts.GetCount(), 0);
    EXPECT_EQ(data.InferColumnSet(path), 0);
  }
  // Nothing could be inferred from these paths, so no settings file may appear.
  EXPECT_FALSE(std::filesystem::exists(Settings()));
}

}  // namespace
