#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "platform/WholeFile.h"

namespace {

using platform::CountByte;
using platform::FindLineStartingWith;
using platform::NextLine;

// The offset of the first line NextLine gives that starts with `first`.
size_t FirstLineStartingWith(std::string_view text, char first) {
  const std::string_view whole = text;
  std::string_view line;
  while (NextLine(text, line))
    if (!line.empty() && line.front() == first)
      return static_cast<size_t>(line.data() - whole.data());
  return std::string_view::npos;
}

TEST(FindLineStartingWith, FindsTheLineALineWalkFinds) {
  const std::string texts[] = {
      "",      "[",       "a",         "a[",          "a[\n[b",
      "\n[",   "\r\n[a]", "a\r[b]\n",  "\xA4[\n[B]",  "x = \xA4[\r\n",
      "[[\n[", "\n\n\n",  "a\nb\n[c]", "a\n\xA4\n[c", "k=[v]\n;[c\n [d\n[e]",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(FindLineStartingWith(text, '['), FirstLineStartingWith(text, '[')) << text;
    for (size_t from = 0; from <= text.size(); ++from) {
      const std::string_view rest = std::string_view(text).substr(from);
      // A piece taken right after a line end starts a line, as NextLine's pieces do.
      if (from > 0 && text[from - 1] != '\n') continue;
      EXPECT_EQ(FindLineStartingWith(rest, '['), FirstLineStartingWith(rest, '['))
          << text << " from " << from;
    }
  }
}

TEST(CountByte, CountsAsAByteWalkDoes) {
  std::mt19937 random(7);
  // Bytes near "=" and with its low bits, so that a count that mixed neighbours up would show.
  const char bytes[] = {'=', '<', '>', '\x3D' + '\x80', '\0', '\xFF', 'a', '\n'};
  for (const size_t size : {0, 1, 7, 8, 9, 15, 16, 63, 2039, 2040, 2041, 2047, 5000, 70000}) {
    std::string text(size, ' ');
    for (char& c : text) c = bytes[random() % sizeof bytes];
    for (const char c : {'=', '\n', '\0', '\xFF'})
      EXPECT_EQ(CountByte(text, c), static_cast<size_t>(std::count(text.begin(), text.end(), c)))
          << size << " " << int(c);
    // Every byte a find, past the point where one word's counters would overflow.
    EXPECT_EQ(CountByte(std::string(size, '='), '='), size);
  }
}

}  // namespace
