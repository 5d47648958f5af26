/*
 * Checks that a text file written in blocks comes out byte for byte as if one writer had formatted
 * it in one go, and that a failure on the way keeps the target's old bytes. FormatParts serves as
 * the formatter throughout: it gets a half-open range of parts and must give the same text
 * wherever the ranges are cut. FormattedAtOnce passes it the full range to get the expected bytes.
 */
#include "platform/BlockedWrite.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/FileError.h"
#include "support/TempDir.h"
#include "support/WriteRefused.h"

namespace {

using testsupport::ReadBytes;

// Parts of uneven length, some of them empty, a header before the first and a line after the last.
void FormatParts(size_t parts, size_t begin, size_t end, platform::TextFileWriter& writer) {
  // Tied to the range that starts at 0, as the closing line is to the one that ends at `parts`, so
  // cutting neither repeats nor loses them.
  if (begin == 0) writer.WriteLine("[STRING]");
  for (size_t i = begin; i < end; ++i) {
    // Parts 3, 8, 13 and so on write nothing.
    if (i % 5 == 3) continue;
    writer.Write("String = ");
    writer.Write(std::to_string(i));
    // Part 27 ends in 27 times 'b', part 97 in no letter at all.
    writer.WriteLine(std::string(i % 97, static_cast<char>('a' + i % 26)));
  }
  if (end == parts) writer.EndLine();
}

std::string FormattedAtOnce(size_t parts) {
  platform::TextFileWriter whole;
  FormatParts(parts, 0, parts, whole);
  return whole.Content();
}

TEST(WriteTextInBlocks, WritesTheBytesOfFormattingAllPartsAtOnce) {
  struct Case {
    size_t parts;
    uint64_t estimate;
    size_t blockBytes;
    size_t workers;
  };
  // 5000 parts come to roughly 250 KB, so 300000 is a fair estimate, while 0 and 1u << 30 are far
  // off; a wrong estimate must not change the bytes.
  const Case cases[] = {
      {0, 0, 64, 2},           {1, 100000, 64, 2},          {2, 100000, 64, 2},
      {7, 100000, 64, 2},      {5000, 300000, 64, 2},       {5000, 300000, 4096, 1},
      {5000, 300000, 64, 3},   {5000, 300000, 64, 0},       {5000, 0, 64, 2},
      {5000, 1u << 30, 64, 2}, {5000, 300000, 1u << 20, 2},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const std::string file = dir.Write("t.ini", "old bytes");
    platform::WriteTextInBlocks(file, c.parts, c.estimate,
                                [&](size_t begin, size_t end, platform::TextFileWriter& writer) {
                                  FormatParts(c.parts, begin, end, writer);
                                },
                                {c.blockBytes, c.workers});
    EXPECT_EQ(ReadBytes(file), FormattedAtOnce(c.parts))
        << c.parts << " parts, blocks of " << c.blockBytes << ", " << c.workers << " workers";
    // No temporary file may stay beside the target.
    EXPECT_EQ(testsupport::EntryCount(dir.path()), 1u);
  }
}

TEST(WriteTextInBlocks, AFormatterThatThrowsLeavesTheTargetAsItWas) {
  for (const size_t failing : {size_t{0}, size_t{2500}, size_t{4999}}) {
    testsupport::TempDir dir;
    const std::string file = dir.Write("t.ini", "old bytes");
    EXPECT_THROW(platform::WriteTextInBlocks(
                     file, 5000, 300000,
                     [&](size_t begin, size_t end, platform::TextFileWriter& writer) {
                       // Whichever block holds the failing part throws, wherever the cuts fall.
                       if (begin <= failing && failing < end) throw std::runtime_error("format");
                       FormatParts(5000, begin, end, writer);
                     },
                     {64, 2}),
                 std::runtime_error)
        << failing;
    EXPECT_EQ(ReadBytes(file), "old bytes");
    EXPECT_EQ(testsupport::EntryCount(dir.path()), 1u);
  }
}

TEST(WriteTextInBlocks, AWriteThatFailsThrowsFileErrorAndKeepsTheTarget) {
  testsupport::TempDir dir;
  const std::string file = dir.Write("t.ini", "old bytes");
  testsupport::ExpectWriteRefusedAtSizeLimit(file, [&] {
    platform::WriteTextInBlocks(file, 5000, 300000,
                                [&](size_t begin, size_t end, platform::TextFileWriter& writer) {
                                  FormatParts(5000, begin, end, writer);
                                },
                                {64, 2});
  });
}

}  // namespace
