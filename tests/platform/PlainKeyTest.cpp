#include <gtest/gtest.h>

#include <string>

#include "platform/MultiByteSearch.h"

namespace platform {
namespace {

// A key's end is found the same whether the bytes before it are looked at together or one by
// one: every stop byte at every place before, at and after the "=", also beyond the first 16.
TEST(FindPlainKeyEnd, StopsAtTheFirstEqualsUnlessAStopByteComesFirst) {
  for (const size_t equalsAt : {size_t{0}, size_t{6}, size_t{15}, size_t{16}, size_t{21}}) {
    for (const char stop : {'\n', ',', '\x81', '\xA4', '\xFE', '\xFF', '\x80', '\r', '['}) {
      for (size_t stopAt = 0; stopAt < 26; ++stopAt) {
        for (const bool commaEnds : {false, true}) {
          std::string line(26, 'k');
          line[equalsAt] = '=';
          if (stopAt != equalsAt) line[stopAt] = stop;
          const bool stops = stop == '\n' || (commaEnds && stop == ',') ||
                             IsLeadByte(static_cast<unsigned char>(stop));
          const char* expected = stops && stopAt < equalsAt ? nullptr : line.data() + equalsAt;
          EXPECT_EQ(FindPlainKeyEnd(line.data(), line.data() + line.size(), commaEnds), expected)
              << "= at " << equalsAt << ", byte " << int(static_cast<unsigned char>(stop)) << " at "
              << stopAt << (commaEnds ? ", comma ends" : "");
        }
      }
    }
  }
  const std::string noEquals = "String 12345 and more than sixteen bytes";
  EXPECT_EQ(FindPlainKeyEnd(noEquals.data(), noEquals.data() + noEquals.size(), true), nullptr);
  EXPECT_EQ(FindPlainKeyEnd(noEquals.data(), noEquals.data(), true), nullptr);
}

}  // namespace
}  // namespace platform
