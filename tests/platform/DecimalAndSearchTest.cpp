#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "platform/ByteWindow.h"
#include "platform/Decimal.h"
#include "platform/MultiByteSearch.h"

namespace {

TEST(AtoI, FollowsTheRuntimeRules) {
  const struct {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"12", 12},
      {"  -5x", -5},
      {"+7", 7},
      {"\t\n 3", 3},
      {"abc", 0},
      {"", 0},
      {"- 4", 0},
      {"007", 7},
      {"2147483647", INT_MAX},
      {"99999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999", INT_MIN},
      {"12,34", 12},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::AtoI(c.text), c.expected) << c.text;
}

TEST(FormatInt, WritesDecimalWithSign) {
  EXPECT_EQ(platform::FormatInt(0), "0");
  EXPECT_EQ(platform::FormatInt(-12000), "-12000");
  EXPECT_EQ(platform::FormatInt(INT_MIN), "-2147483648");
}

// Every length boundary, both signs: the room a writer takes before it fills it with to_chars.
TEST(DecimalLength, IsTheLengthOfTheDecimalForm) {
  std::vector<int32_t> values = {0, INT_MAX, INT_MIN, INT_MIN + 1};
  for (int64_t power = 1; power <= INT_MAX; power *= 10) {
    for (const int64_t value : {power - 1, power, -power + 1, -power})
      values.push_back(static_cast<int32_t>(value));
  }
  for (const int32_t value : values)
    EXPECT_EQ(platform::DecimalLength(value), std::to_string(value).size()) << value;
}

TEST(NumberChecks, TakeWhatTheColumnsStoreAndNothingElse) {
  const struct {
    const char* text;
    bool whole;
    bool decimal;
  } cases[] = {
      {"12", true, true},         {" -5\t", true, true}, {"+7", true, true},
      {"", false, false},         {"  ", false, false},  {"-", false, false},
      {"+-3", false, false},      {"- 4", false, false}, {"12x", false, false},
      {"1.5", false, true},       {"-2e3", false, true}, {".5", false, true},
      {"inf", false, false},      {"nan", false, false}, {"1e999", false, false},
      {"\xCA\xFD", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::IsWholeNumber(c.text), c.whole) << c.text;
    EXPECT_EQ(platform::IsDecimalNumber(c.text), c.decimal) << c.text;
  }
}

TEST(FindDelimiter, SkipsTheSecondByteOfDoubleByteCharacters) {
  // Big5 0xA5 0x5D is one character whose second byte looks like ']'.
  const std::string big5Name = "\xA5\x5D]rest";
  EXPECT_EQ(platform::FindDelimiter(big5Name, ']'), 2u);
  EXPECT_EQ(platform::FindDelimiter("a]b", ']'), 1u);
  EXPECT_EQ(platform::FindDelimiter("\xA5]", ']'), std::string::npos);
  EXPECT_EQ(platform::FindDelimiter("key=a=b", '=', 4), 5u);
  EXPECT_EQ(platform::FindDelimiter("", '='), std::string::npos);
  // A lead byte at the very end must not read past the text.
  EXPECT_EQ(platform::FindDelimiter(std::string("ab\xB0", 3), ';'), std::string::npos);
  // Two trail bytes in a row that look like delimiters: only the free one counts.
  EXPECT_EQ(platform::FindDelimiter("\xA5]\xA5]x]", ']'), 5u);
}

// Every text of up to 7 bytes drawn from a lead byte, a byte that is only ever a trail, a plain
// byte and the delimiter, from every start: the search must agree with walking the characters.
TEST(FindDelimiter, AgreesWithAWalkOverEveryShortText) {
  const char alphabet[] = {'\xA4', '\x40', 'a', ']'};
  const auto walk = [](const std::string& text, size_t from) {
    for (size_t i = from; i < text.size();
         i += platform::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1) {
      if (text[i] == ']') return i;
    }
    return std::string::npos;
  };
  for (size_t length = 0; length <= 7; ++length) {
    size_t combinations = 1;
    for (size_t i = 0; i < length; ++i) combinations *= 4;
    for (size_t n = 0; n < combinations; ++n) {
      std::string text;
      for (size_t i = 0, code = n; i < length; ++i, code /= 4) text += alphabet[code % 4];
      // `from` must be a character boundary: every boundary of the walk from 0.
      for (size_t from = 0; from <= text.size();
           from +=
           from < text.size() && platform::IsLeadByte(static_cast<unsigned char>(text[from])) ? 2
                                                                                              : 1) {
        ASSERT_EQ(platform::FindDelimiter(text, ']', from), walk(text, from))
            << testing::PrintToString(text) << " from " << from;
      }
    }
  }
}

// Random windows of lead bytes among others, also cut short: every bit is the byte's, and the
// paired bytes are the second bytes that are no lead byte when the window is walked from its
// start.
TEST(ByteWindow, MarksEachByteAndThePairsFromTheStart) {
  std::mt19937 random(7);
  const std::string_view alphabet = "a \n\r=;\xA4\x81\xFE\xFF\x80";
  for (int round = 0; round < 20000; ++round) {
    char bytes[64];
    for (char& c : bytes) c = alphabet[random() % (round % 2 ? 3 : alphabet.size())];
    const size_t size = round % 3 ? 64 : random() % 65;
    const platform::ByteWindow window = platform::ReadByteWindow(bytes, bytes + size);
    platform::ByteWindow expected;
    for (size_t i = 0; i < size; ++i) {
      const uint64_t bit = uint64_t{1} << i;
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == '\n') expected.lf |= bit;
      if (c == '\r') expected.cr |= bit;
      if (c == ' ') expected.blank |= bit;
      if (c == '=') expected.equals |= bit;
      if (c == ';') expected.semicolon |= bit;
      if (platform::IsLeadByte(c)) expected.lead |= bit;
    }
    for (size_t i = 0; i < size; ++i) {
      if (!platform::IsLeadByte(static_cast<unsigned char>(bytes[i]))) continue;
      if (i + 1 < size && !platform::IsLeadByte(static_cast<unsigned char>(bytes[i + 1])))
        expected.paired |= uint64_t{1} << (i + 1);
      ++i;
    }
    const std::string shown = testing::PrintToString(std::string(bytes, size));
    ASSERT_EQ(window.lf, expected.lf) << shown;
    ASSERT_EQ(window.cr, expected.cr) << shown;
    ASSERT_EQ(window.blank, expected.blank) << shown;
    ASSERT_EQ(window.equals, expected.equals) << shown;
    ASSERT_EQ(window.semicolon, expected.semicolon) << shown;
    ASSERT_EQ(window.lead, expected.lead) << shown;
    ASSERT_EQ(window.paired, expected.paired) << shown;
  }
}

}  // namespace
