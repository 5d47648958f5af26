/*
 * Reads small files written for the purpose, line by line with TextFileReader and in one piece
 * with ReadWholeFile, and compares the result with the bytes that went in. Missing files and
 * folders must be refused by both, by a false or null result.
 */
#include "platform/TextFileReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WholeFile.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
  platform::TextFileReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST(TextFileReader, SplitsAtLineFeedAndDropsCarriageReturnBeforeIt) {
  testsupport::TempDir dir;
  using V = std::vector<std::string>;
  EXPECT_EQ(Lines(dir.Write("a", "one\r\ntwo\nthree")), (V{"one", "two", "three"}));
  // A final LF ends the last line and does not begin another, so this is two lines, not three.
  EXPECT_EQ(Lines(dir.Write("b", "x\n\n")), (V{"x", ""}));
  EXPECT_EQ(Lines(dir.Write("c", "")), V{});
  // Just one CR is dropped before the LF; the other is content.
  EXPECT_EQ(Lines(dir.Write("d", "a\r\r\n")), V{"a\r"});
  // Only LF ends a line: a CR-only file is one line.
  EXPECT_EQ(Lines(dir.Write("e", "a\rb\r")), V{"a\rb\r"});
  EXPECT_EQ(Lines(dir.Write("f", std::string("n\0l\n", 4))), V{std::string("n\0l", 3)});
}

TEST(TextFileReader, ReadsAVeryLongLineWhole) {
  testsupport::TempDir dir;
  const std::string longLine(5 * 1024 * 1024, 'x');
  const auto lines = Lines(dir.Write("long", longLine + "\r\nend"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), longLine.size());
}

TEST(TextFileReader, RefusesMissingFilesAndFolders) {
  testsupport::TempDir dir;
  platform::TextFileReader reader;
  EXPECT_FALSE(reader.Open(dir.File("missing")));
  EXPECT_FALSE(reader.Open(dir.path()));
  std::string line;
  // Reading after a failed Open gives no line.
  EXPECT_FALSE(reader.ReadLine(line));
}

}  // namespace

namespace platform {
namespace {

TEST(ReadWholeFile, ReadsSmallAndLargeFilesByteForByte) {
  testsupport::TempDir dir;
  // Large enough to be read in pieces at once; every byte differs from its neighbours'.
  std::string large(9 * 1024 * 1024 + 7, '\0');
  // i * 131 alone repeats every 256 bytes; i / 251 breaks that up, so a misplaced piece shows.
  // Byte 0 is 0, for instance, and byte 256 is 1.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 131 + i / 251) % 256);
  for (const std::string& bytes : {std::string(), std::string("a\r\nb"), large}) {
    const FileBytes read = ReadWholeFile(dir.Write("file", bytes));
    // An empty file gives an object with no bytes, while null is kept for files that cannot be
    // read.
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->view() == bytes) << bytes.size() << " bytes";
  }
  EXPECT_EQ(ReadWholeFile(dir.File("missing")), nullptr);
  EXPECT_EQ(ReadWholeFile(dir.path()), nullptr);
}

}  // namespace
}  // namespace platform
