#include "platform/EditedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ChineseScript.h"
#include "platform/CodePage.h"

namespace {

using platform::CodePage;
using platform::StoreEditedText;

// Every double-byte code the code page maps to a character.
std::vector<std::string> EveryCharacter(CodePage page) {
  std::vector<std::string> characters;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const std::string c{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u32string decoded = platform::Decode(page, c);
      if (decoded.size() == 1 && decoded[0] != U'\uFFFD') characters.push_back(c);
    }
  }
  return characters;
}

std::string ToDisplay(const std::string& text, CodePage stored) {
  return stored == CodePage::Big5 ? platform::TraditionalBig5ToSimplifiedGbk(text)
                                  : platform::SimplifiedGbkToTraditionalBig5(text);
}

std::string ToStored(const std::string& text, CodePage stored) {
  return stored == CodePage::Big5 ? platform::SimplifiedGbkToTraditionalBig5(text)
                                  : platform::TraditionalBig5ToSimplifiedGbk(text);
}

// A cell holding a character the round trip does not bring back, plus a letter, edited by
// appending "1", keeps the character's bytes: in both directions, over every character.
TEST(EditedText, AnAppendKeepsEveryCharacterTheRoundTripWouldChange) {
  for (const CodePage page : {CodePage::Big5, CodePage::Gbk}) {
    size_t changedByRoundTrip = 0;
    for (const std::string& c : EveryCharacter(page)) {
      const std::string shown = ToDisplay(c, page);
      if (ToStored(shown, page) == c) continue;
      ++changedByRoundTrip;
      const std::string cell = c + "a";
      const platform::StoredEdit edit = StoreEditedText(cell, ToDisplay(cell, page) + "1", page);
      EXPECT_EQ(edit.stored, c + "a1")
          << (page == CodePage::Big5 ? "Big5 " : "GBK ") << std::hex
          << (static_cast<unsigned char>(c[0]) << 8 | static_cast<unsigned char>(c[1]));
      EXPECT_TRUE(edit.lost.empty());
    }
    EXPECT_GT(changedByRoundTrip, 0u);
  }
}

TEST(EditedText, OnlyTheInsertedOrReplacedPartIsConverted) {
  // Big5 干 于 儿 are shown as GBK 干 于 儿, which store back as 幹 於 兒.
  const std::string kGan = "\xA4\x7A", kYu = "\xA4\x5F", kEr = "\xA4\x49";
  const std::string kGanGbk = "\xB8\xC9", kYuGbk = "\xD3\xDA", kErGbk = "\xB6\xF9";
  const std::string kGuoGbk = "\xB9\xFA", kGuoBig5 = "\xB0\xEA";  // 国 / 國
  const std::string kZhong = "\xA4\xA4", kZhongGbk = "\xD6\xD0";  // 中
  const struct {
    const char* what;
    std::string before, after, stored;
  } cases[] = {
      {"a letter in the middle", kGan + "x" + kYu, kGanGbk + "y" + kYuGbk, kGan + "y" + kYu},
      {"a character replaced", kGan + kYu + kEr, kGanGbk + kGuoGbk + kErGbk, kGan + kGuoBig5 + kEr},
      {"inserted at the front", kGan + kEr, kGuoGbk + kGanGbk + kErGbk, kGuoBig5 + kGan + kEr},
      {"deleted in the middle", kGan + kZhong + kEr, kGanGbk + kErGbk, kGan + kEr},
      {"all replaced", kGan, kZhongGbk, kZhong},
      {"emptied", kGan + kYu, "", ""},
      {"unchanged", kGan + kYu, kGanGbk + kYuGbk, kGan + kYu},
      {"ASCII", "ab", "abc", "abc"},
      {"a mark GBK lacks is kept", "\xA1\x45" + kGan, "?" + kGanGbk + "1", "\xA1\x45" + kGan + "1"},
  };
  for (const auto& c : cases) {
    const platform::StoredEdit edit = StoreEditedText(c.before, c.after, CodePage::Big5);
    EXPECT_EQ(edit.stored, c.stored) << c.what;
    EXPECT_TRUE(edit.lost.empty()) << c.what;
  }
  // 干 typed beside 干: the typed one is converted as the pair reads, the old one keeps its bytes.
  const std::string pair = ToStored(kGanGbk + kGanGbk, CodePage::Big5);
  ASSERT_EQ(pair.size(), 4u);
  EXPECT_EQ(StoreEditedText(kGan, kGanGbk + kGanGbk, CodePage::Big5).stored, kGan + pair.substr(2));
}

TEST(EditedText, TypedPhrasesAreConvertedInTheirContext) {
  // 头发 typed after a Big5 干 and a letter: read as one phrase it becomes 頭髮, and 干 keeps its
  // bytes.
  EXPECT_EQ(StoreEditedText("\xA4\x7A",
                            "\xB8\xC9"
                            "a\xCD\xB7\xB7\xA2",
                            CodePage::Big5)
                .stored,
            "\xA4\x7A"
            "a\xC0\x59\xBE\x76");
  // 头 typed before a stored 髮: the pair is read as 頭髮 and 髮 stays.
  EXPECT_EQ(StoreEditedText("\xBE\x76", "\xCD\xB7\xB7\xA2", CodePage::Big5).stored,
            "\xC0\x59\xBE\x76");
}

TEST(EditedText, TypedCharactersTheStoredCodePageLacksAreReported) {
  const std::string kEnzyme = "\xC3\xB8";   // 酶: neither it nor a Traditional form is in Big5
  const std::string kTrinity = "\xC8\xFE";  // 叁
  const platform::StoredEdit edit =
      StoreEditedText("\xA4\x7A", "\xB8\xC9" + kEnzyme + "?" + kEnzyme, CodePage::Big5);
  EXPECT_EQ(edit.stored, "\xA4\x7A???");
  EXPECT_EQ(edit.lost, std::vector<std::string>{kEnzyme});

  // A "?" the user typed, or one already stored, is not a loss.
  EXPECT_TRUE(StoreEditedText("\xA1\x45", "?1", CodePage::Big5).lost.empty());
  EXPECT_TRUE(StoreEditedText("a", "a?", CodePage::Big5).lost.empty());

  const platform::StoredEdit two = StoreEditedText("", kTrinity + kEnzyme, CodePage::Big5);
  EXPECT_EQ(two.stored, "??");
  EXPECT_EQ(two.lost, (std::vector<std::string>{kTrinity, kEnzyme}));
}

TEST(EditedText, BrokenBytesStoreTheWholeTextConverted) {
  // A lead byte without a valid second byte: no character-for-character match with its display.
  const std::string before = "\x81\x20\xA4\x7A";
  const std::string after = ToDisplay(before, CodePage::Big5) + "1";
  EXPECT_EQ(StoreEditedText(before, after, CodePage::Big5).stored, ToStored(after, CodePage::Big5));
}

TEST(EditedText, SplitCharactersTakesTheSecondByteOfALeadByte) {
  const std::vector<std::string_view> expected = {"a", "\xA4]", "\x81\x40", "b", "\xFE"};
  EXPECT_EQ(platform::SplitCharacters("a\xA4]\x81\x40"
                                      "b\xFE"),
            expected);
}

}  // namespace
