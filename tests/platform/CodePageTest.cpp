/*
 * Checks conversion between GBK, Big5 or UTF-8 bytes and UTF-32 text, mostly against bytes written
 * out by hand, so that an error made alike in both directions still shows. Input that cannot be
 * converted yields a marker: U+FFFD when decoding, "?" when encoding.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

using platform::CodePage;

TEST(CodePage, DecodesAndEncodesRealBytes) {
  const std::u32string chinese = U"中文";
  EXPECT_EQ(platform::Decode(CodePage::Gbk, "\xD6\xD0\xCE\xC4"), chinese);
  EXPECT_EQ(platform::Decode(CodePage::Big5, "\xA4\xA4\xA4\xE5"), chinese);
  EXPECT_EQ(platform::Encode(CodePage::Gbk, chinese), "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(platform::Encode(CodePage::Big5, chinese), "\xA4\xA4\xA4\xE5");
  EXPECT_EQ(platform::Encode(CodePage::Big5, U"a=1;"), "a=1;");
}

TEST(CodePage, MarksWhatTheCodePageLacks) {
  EXPECT_EQ(platform::Encode(CodePage::Big5, U"头x"), "?x");  // Simplified only
  // A character beyond U+FFFF is one char32_t, so it leaves one "?", not one per UTF-16 surrogate.
  EXPECT_EQ(platform::Encode(CodePage::Gbk, U"\U00020000"), "?");
  EXPECT_FALSE(platform::CanEncode(CodePage::Gbk, U'\u2027'));
  EXPECT_TRUE(platform::CanEncode(CodePage::Big5, U'\u2027'));
}

TEST(CodePage, InvalidBytesDecodeToReplacementWithoutOverrun) {
  const std::u32string lone = platform::Decode(CodePage::Big5, std::string("a\xA4", 2));
  EXPECT_EQ(lone, (std::u32string{U'a', 0xFFFD}));
  // The literal is split because "\xD61" would read as a single hex escape. 0x31 is too low for a
  // second byte, so the digit survives.
  const std::u32string split = platform::Decode(CodePage::Gbk, std::string("\xD6"
                                                                           "1",
                                                                           2));
  EXPECT_EQ(split, (std::u32string{0xFFFD, U'1'}));
  // The explicit length keeps the NUL; a plain literal would give an empty string.
  EXPECT_EQ(platform::Decode(CodePage::Gbk, std::string("\0", 1)), std::u32string(1, 0));
}

// 0x7F is no second byte in either code page: the lead byte alone is invalid and the DEL reads
// as itself, as ICU reads it.
TEST(CodePage, ALeadByteBeforeDelKeepsTheDel) {
  for (CodePage page : {CodePage::Gbk, CodePage::Big5}) {
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      const std::string bytes{static_cast<char>(lead), '\x7F'};
      EXPECT_EQ(platform::Decode(page, bytes), (std::u32string{0xFFFD, 0x7F})) << lead;
    }
  }
  EXPECT_EQ(platform::Decode(CodePage::Big5, "\xA4\x7F\xA4\xA4"),
            (std::u32string{0xFFFD, 0x7F, U'中'}));
  EXPECT_EQ(platform::Decode(CodePage::Gbk, "\xD6\x7F\xD6\xD0x"),
            (std::u32string{0xFFFD, 0x7F, U'中', U'x'}));
  // 0x7E, just below DEL, is still a valid second byte.
  EXPECT_EQ(platform::Decode(CodePage::Big5, "\xA4\x7E"), std::u32string{U'才'});
}

TEST(CodePage, Utf8RoundTripAndGbkPaths) {
  EXPECT_EQ(platform::GbkToUtf8("\xD6\xD0\xCE\xC4.txt"), "中文.txt");
  EXPECT_EQ(platform::Utf8ToGbk("中文.txt"), "\xD6\xD0\xCE\xC4.txt");
  // These are two of the three bytes of 中 (E4 B8 AD); each becomes its own U+FFFD.
  EXPECT_EQ(platform::FromUtf8("\xE4\xB8"), (std::u32string{0xFFFD, 0xFFFD}));
  // \U takes exactly eight digits, so the final b is a letter.
  EXPECT_EQ(platform::ToUtf8(platform::FromUtf8("a\U00020000b")), "a\U00020000b");
}

}  // namespace
