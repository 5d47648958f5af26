#include "older/data/TextConvert.h"

#include <gtest/gtest.h>

namespace {

using older::ToDisplayText;
using older::ToStoredText;

TEST(TextConvert, SimplifiedEditionPassesBytesUnchanged) {
  for (const std::string text :
       {"\xA4\xA4\xB0\xEA", "\xD6\xD0\xB9\xFA", "abc", "", "\xFF\x00\x81"}) {
    EXPECT_EQ(ToDisplayText(text, true), text);
    EXPECT_EQ(ToStoredText(text, true), text);
  }
}

TEST(TextConvert, AsciiAndEmptyPassBothWays) {
  for (const std::string text : {"", "ID = 5 ;x", "a\\nb"}) {
    EXPECT_EQ(ToDisplayText(text, false), text);
    EXPECT_EQ(ToStoredText(text, false), text);
  }
}

TEST(TextConvert, Big5TraditionalShowsAsGbkSimplifiedAndBack) {
  const struct {
    const char* big5;
    const char* gbk;
  } cases[] = {
      {"\xA4\xA4\xB0\xEA", "\xD6\xD0\xB9\xFA"},                        // 中國 / 中国
      {"\xB3\xA3\xAB\xB0", "\xB6\xBC\xB3\xC7"},                        // 都城 stays
      {"\xC0\x59\xBE\x76", "\xCD\xB7\xB7\xA2"},                        // 頭髮 / 头发
      {"\xAA\xF8\xA6\x77\xAB\xB0 12", "\xB3\xA4\xB0\xB2\xB3\xC7 12"},  // 長安城 12
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.big5);
    EXPECT_EQ(ToDisplayText(c.big5, false), c.gbk);
    EXPECT_EQ(ToDisplayText(c.big5, false), c.gbk);  // a second call comes from the cache
    EXPECT_EQ(ToStoredText(c.gbk, false), c.big5);
  }
}

TEST(TextConvert, CharactersTheTargetLacksBecomeQuestionMarks) {
  EXPECT_EQ(ToDisplayText("\xA1\x45", false), "?");
  EXPECT_EQ(ToStoredText("?", false), "?");
  // A pinyin letter with a tone mark exists in GBK but not in Big5.
  EXPECT_EQ(ToStoredText("\xA8\xA6", false), "?");
}

TEST(TextConvert, InvalidSequencesDoNotBreakTheRest) {
  for (const std::string& text :
       {std::string("\xA4"), std::string("a\xA4"), std::string("\xFF\xFF"),
        std::string("\xA4\xA4\0\xB0\xEA", 5), std::string("\x81\x20x")}) {
    const std::string display = ToDisplayText(text, false);
    const std::string stored = ToStoredText(text, false);
    EXPECT_FALSE(display.empty());
    EXPECT_FALSE(stored.empty());
  }
  EXPECT_EQ(ToDisplayText(std::string("\xA4\xA4\0\xB0\xEA", 5), false),
            std::string("\xD6\xD0\0\xB9\xFA", 5));
}

TEST(TextConvert, AnEditStoresOnlyWhatWasTypedConverted) {
  // Big5 髮 is shown as 发, which alone stores back as 發; 头 typed before it becomes 頭.
  EXPECT_EQ(older::ToStoredEdit("\xBE\x76", "\xCD\xB7\xB7\xA2", false).stored, "\xC0\x59\xBE\x76");
  EXPECT_EQ(older::ToStoredEdit("\xBE\x76"
                                "a",
                                "\xB7\xA2"
                                "a1",
                                false)
                .stored,
            "\xBE\x76"
            "a1");
  // 酶 has no Big5 form.
  const platform::StoredEdit lost = older::ToStoredEdit("a", "a\xC3\xB8", false);
  EXPECT_EQ(lost.stored, "a?");
  EXPECT_EQ(lost.lost, std::vector<std::string>{"\xC3\xB8"});
  // The Simplified edition stores what was typed.
  const platform::StoredEdit simplified = older::ToStoredEdit("\xBE\x76", "a\xC3\xB8", true);
  EXPECT_EQ(simplified.stored, "a\xC3\xB8");
  EXPECT_TRUE(simplified.lost.empty());
}

}  // namespace
