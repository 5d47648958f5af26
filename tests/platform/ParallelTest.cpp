/*
 * Covers cutting a text into pieces at line ends, running a body for several indexes at once, and
 * choosing a number of threads. The splitting tests compare the lines read from the pieces with
 * those of the whole text, so pieces can be handled separately without losing or breaking a line.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Parallel.h"
#include "platform/WholeFile.h"

namespace platform {
namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string_view line;
  while (NextLine(text, line)) lines.emplace_back(line);
  return lines;
}

TEST(SplitAtLines, PiecesHoldTheSameLinesAsTheWhole) {
  const std::string texts[] = {
      "",         "a",
      "\n",       "a\nb",
      "a\nb\n",   "\n\n\n\n\n",
      "\r\n",     "ab\r\ncd\r",
      "x\r\r\ny", std::string(40, 'x') + "\nshort\n\n" + std::string(40, 'y'),
  };
  for (const std::string& text : texts) {
    for (size_t count = 0; count <= 6; ++count) {
      const std::vector<std::string_view> pieces = SplitAtLines(text, count);
      // A count of 0 still allows one piece.
      EXPECT_LE(pieces.size(), std::max<size_t>(count, 1)) << text;
      std::string joined;
      std::vector<std::string> lines;
      for (size_t i = 0; i < pieces.size(); ++i) {
        // With no empty piece allowed, an empty text must give no pieces at all.
        EXPECT_FALSE(pieces[i].empty()) << text << " in " << count;
        if (i + 1 < pieces.size()) {
          // Cutting only after an LF keeps a CR LF pair together in one piece.
          EXPECT_EQ(pieces[i].back(), '\n') << text << " in " << count;
        }
        joined += pieces[i];
        for (const std::string& line : Lines(pieces[i])) lines.push_back(line);
      }
      EXPECT_EQ(joined, text) << count;
      EXPECT_EQ(lines, Lines(text)) << text << " in " << count;
    }
  }
}

TEST(SplitAtLines, CutsALongTextIntoEvenPieces) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + "\n";
  const std::vector<std::string_view> pieces = SplitAtLines(text, 4);
  ASSERT_EQ(pieces.size(), 4u);
  for (const std::string_view piece : pieces) EXPECT_NEAR(piece.size(), text.size() / 4, 16u);
}

TEST(RunAtOnce, RunsEveryIndexOnceAndRethrowsTheFirstFailureAfterAllEnded) {
  for (size_t count = 0; count <= 5; ++count) {
    // The counters are atomic because the bodies may run on different threads.
    std::vector<std::atomic<int>> runs(count);
    RunAtOnce(count, [&](size_t i) { ++runs[i]; });
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << i << " of " << count;
  }
  std::vector<std::atomic<int>> runs(4);
  try {
    RunAtOnce(4, [&](size_t i) {
      ++runs[i];
      if (i >= 2) throw std::runtime_error("failed at " + std::to_string(i));
    });
    ADD_FAILURE() << "no failure rethrown";
  } catch (const std::runtime_error& failure) {
    // Indexes 2 and 3 both throw; the lower index must win, whichever fails first in time.
    EXPECT_STREQ(failure.what(), "failed at 2");
  }
  for (const std::atomic<int>& run : runs) EXPECT_EQ(run, 1);
}

TEST(ThreadsFor, OneForASmallJobAndNeverMoreThanAsked) {
  EXPECT_EQ(ThreadsFor(0, 100, 4), 1u);
  EXPECT_EQ(ThreadsFor(199, 100, 4), 1u);
  EXPECT_EQ(ThreadsFor(1000, 0, 4), 1u);
  for (size_t most = 1; most <= 8; ++most) {
    const size_t threads = ThreadsFor(size_t{1} << 30, 100, most);
    // Only the bounds are checked, not an exact number of threads.
    EXPECT_GE(threads, 1u);
    EXPECT_LE(threads, most);
  }
}

}  // namespace
}  // namespace platform
