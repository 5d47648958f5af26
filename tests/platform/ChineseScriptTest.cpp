#include "platform/ChineseScript.h"

#include <gtest/gtest.h>

#include "platform/CharacterMapping.h"
#include "platform/CodePage.h"

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ChineseScript, TraditionalBig5BecomesSimplifiedGbk) {
  const struct {
    const char* big5;
    const char* gbk;
  } cases[] = {
      {"\xA4\xA4\xB0\xEA", "\xD6\xD0\xB9\xFA"},  // 中國 -> 中国
      {"\xC0\x59\xBE\x76", "\xCD\xB7\xB7\xA2"},  // 頭髮 -> 头发
      {"\xB5\x6F\xAE\x69", "\xB7\xA2\xD5\xB9"},  // 發展 -> 发展
      {"\xB0\xAE\xB6\xA9", "\xC7\xAC\xC2\xA1"},  // 乾隆 stays
      {"ID = 5 ;x", "ID = 5 ;x"},                // ASCII passes unchanged
      {"", ""},
      {"\xA1\x45", "?"},  // a mark GBK lacks
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::TraditionalBig5ToSimplifiedGbk(c.big5), c.gbk) << c.big5;
}

TEST(ChineseScript, SimplifiedGbkBecomesTaiwanStandardBig5) {
  EXPECT_EQ(platform::SimplifiedGbkToTraditionalBig5("\xCD\xB7\xB7\xA2"), "\xC0\x59\xBE\x76");
  EXPECT_EQ(platform::SimplifiedGbkToTraditionalBig5("\xB7\xA2\xD5\xB9"), "\xB5\x6F\xAE\x69");
  EXPECT_EQ(platform::SimplifiedGbkToTraditionalBig5("\xD6\xD0\xB9\xFA"), "\xA4\xA4\xB0\xEA");
  EXPECT_EQ(platform::SimplifiedGbkToTraditionalBig5("abc"), "abc");
}

TEST(ChineseScript, BatchEqualsOneByOne) {
  std::vector<std::string> texts = {"\xC0\x59\xBE\x76",   "plain", "\xB5\x6F\xAE\x69",
                                    "\xA4\xA4\n\xB0\xEA", "",      "\xA1\x45"};
  std::vector<std::string> expected;
  for (const auto& t : texts) expected.push_back(platform::TraditionalBig5ToSimplifiedGbk(t));
  std::vector<std::string*> pointers;
  for (auto& t : texts) pointers.push_back(&t);
  platform::TraditionalBig5ToSimplifiedGbk(pointers);
  EXPECT_EQ(texts, expected);
}

// A batch this large maps the texts without phrases through a table of characters: phrases
// (乾隆 keeps 乾, 头发 becomes 頭髮, 葡萄干 becomes 葡萄乾) amid random characters of the code
// page, and texts of random characters, must still come out as they do one by one.
TEST(ChineseScript, ALargeBatchMapsEveryPhraseAsOneByOne) {
  const struct {
    bool toSimplified;
    std::vector<std::string> phrases;
  } directions[] = {
      {true,
       {"\xB0\xAE\xB6\xA9", "\xB0\xAE\xA6\x77\xBF\xA4", "\xC0\x59\xBE\x76", "\xB5\x6F\xAE\x69",
        "\xB5\xDB\xB8\xCB\xB5\xDB\xA7\x40\xA6\xBE\xAC\x56", "\xBD\xF7\xB9\x46", "\xB0\xAE"}},
      {false,
       {"\xCD\xB7\xB7\xA2", "\xB7\xA2\xD5\xB9", "\xC6\xCF\xCC\xD1\xB8\xC9\xCF\xE3\xBD\xB6\xB8\xC9",
        "\xD5\xE2\xD6\xDC\xB8\xB4\xCF\xB0", "\xB8\xC9\xC5\xB5\xB5\xC0", "\xBF\xD8\xD6\xC6\xCC\xA8",
        "\xB8\xC9"}},
  };
  std::minstd_rand random(7);
  for (const auto& direction : directions) {
    // Big5 characters lead 0xA4-0xC6 or 0xC9-0xF9; GBK's common ones 0xB0-0xF7, both 0xA1-0xFE.
    const auto character = [&] {
      const unsigned lead =
          direction.toSimplified ? 0xA4 + random() % 0x23 : 0xB0 + random() % 0x48;
      const unsigned trail = 0xA1 + random() % 0x5E;
      return std::string{static_cast<char>(lead), static_cast<char>(trail)};
    };
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
      std::string text;
      for (int n = static_cast<int>(random() % 3); n > 0; --n) text += character();
      if (i % 3 != 2) text += direction.phrases[random() % direction.phrases.size()];
      for (int n = static_cast<int>(random() % 4); n > 0; --n) text += character();
      if (i % 10 == 0) text += "x ;";
      texts.push_back(text);
    }
    std::vector<std::string> expected;
    for (const std::string& text : texts)
      expected.push_back(direction.toSimplified ? platform::TraditionalBig5ToSimplifiedGbk(text)
                                                : platform::SimplifiedGbkToTraditionalBig5(text));
    std::vector<std::string*> pointers;
    for (std::string& text : texts) pointers.push_back(&text);
    if (direction.toSimplified)
      platform::TraditionalBig5ToSimplifiedGbk(pointers);
    else
      platform::SimplifiedGbkToTraditionalBig5(pointers);
    for (size_t i = 0; i < texts.size(); ++i)
      ASSERT_EQ(texts[i], expected[i])
          << "text " << i << ", to Simplified " << direction.toSimplified;
  }
}

// A caller converting texts one at a time gets what the phrase mapping gives, before the
// character table is made for it and after: texts with phrases (乾隆 keeps 乾, 头发 becomes 頭髮)
// and texts of random characters, in both directions.
TEST(ChineseScript, OneOfManyEqualsOneByOneBeforeAndAfterTheTable) {
  std::minstd_rand random(11);
  for (const bool toSimplified : {true, false}) {
    const std::vector<std::string> phrases =
        toSimplified ? std::vector<std::string>{"\xB0\xAE\xB6\xA9", "\xC0\x59\xBE\x76"}
                     : std::vector<std::string>{"\xCD\xB7\xB7\xA2", "\xB8\xC9\xC5\xB5\xB5\xC0"};
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i) {
      std::string text;
      for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
        const unsigned lead = toSimplified ? 0xA4 + random() % 0x23 : 0xB0 + random() % 0x48;
        text += {static_cast<char>(lead), static_cast<char>(0xA1 + random() % 0x5E)};
      }
      if (i % 4 == 0) text += phrases[random() % phrases.size()];
      texts.push_back(text);
    }
    const auto convert = [toSimplified](const std::string& text, bool oneOfMany) {
      if (toSimplified)
        return oneOfMany ? platform::TraditionalBig5ToSimplifiedGbkOneOfMany(text)
                         : platform::TraditionalBig5ToSimplifiedGbk(text);
      return oneOfMany ? platform::SimplifiedGbkToTraditionalBig5OneOfMany(text)
                       : platform::SimplifiedGbkToTraditionalBig5(text);
    };
    bool tableMade = false;
    for (int round = 0; round < 1500 && !tableMade; ++round) {
      tableMade = platform::ChineseCharacterMappingIfMade(toSimplified) != nullptr;
      for (const std::string& text : texts)
        ASSERT_EQ(convert(text, true), convert(text, false))
            << "round " << round << ", to Simplified " << toSimplified;
      if (!tableMade) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(tableMade) << "to Simplified " << toSimplified;
  }
}

// What MapAlone gives a character is what it becomes in every text: texts made of such characters
// come out of the phrase mapping as their characters do one by one. A character a phrase starts
// with (乾 of 乾隆, which keeps 乾) has no such mapping.
TEST(ChineseScript, ACharacterThatMapsAloneMapsSoInEveryText) {
  const platform::CharacterMapping* mapping = platform::ChineseCharacterMapping(true);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(mapping->MapAlone(U'\u4E7E'), 0u);  // 乾
  std::minstd_rand random(11);
  for (int i = 0; i < 2000; ++i) {
    std::string big5;
    std::u32string shown;
    for (int attempts = 0; attempts < 40 && shown.size() < static_cast<size_t>(1 + i % 6);
         ++attempts) {
      const std::string pair = {static_cast<char>(0xA4 + random() % 0x23),
                                static_cast<char>(0xA1 + random() % 0x5E)};
      const std::u32string source = platform::Decode(platform::CodePage::Big5, pair);
      if (source.size() != 1 || source[0] == 0xFFFD) continue;
      const char32_t mapped = mapping->MapAlone(source[0]);
      if (mapped == 0) continue;
      big5 += pair;
      shown.push_back(platform::CanEncode(platform::CodePage::Gbk, mapped)      ? mapped
                      : platform::CanEncode(platform::CodePage::Gbk, source[0]) ? source[0]
                                                                                : U'?');
    }
    ASSERT_EQ(platform::TraditionalBig5ToSimplifiedGbk(big5),
              platform::Encode(platform::CodePage::Gbk, shown))
        << i;
  }
}

TEST(ChineseScript, NulBytesKeepTheTextAfterThem) {
  const std::string big5("\xA4\xA4\0\xB0\xEA", 5);  // 中 NUL 國
  const std::string gbk("\xD6\xD0\0\xB9\xFA", 5);   // 中 NUL 国
  EXPECT_EQ(platform::TraditionalBig5ToSimplifiedGbk(big5), gbk);
  EXPECT_EQ(platform::SimplifiedGbkToTraditionalBig5(gbk), big5);
  std::string batch = big5;
  std::vector<std::string*> texts = {&batch};
  platform::TraditionalBig5ToSimplifiedGbk(texts);
  EXPECT_EQ(batch, gbk);
}

namespace lost {

using platform::ConversionLoss;
using platform::ConversionReport;

const std::string kLouluoBig5 = "\xB9\xC6\xC4\xD8";  // 嘍儸: 儸's Simplified form GBK lacks
const std::string kLouluoGbk = "\xE0\xB6\x83\xAC";   // 喽 and the Traditional 儸 kept
const std::string kBulletBig5 = "\xA1\x45";          // a mark GBK lacks in every form
const std::string kChinaBig5 = "\xA4\xA4\xB0\xEA";   // 中國
const std::string kChinaGbk = "\xD6\xD0\xB9\xFA";    // 中国

// 儸 U+5138 maps to U+3469, 刬 U+522C to U+5257; the targets lack the mapped forms.
const ConversionLoss kLuoKept{0, 1, U'\u5138', U'\u3469', false};

TEST(ChineseScriptLosses, EveryCharacterTheTargetLacksIsReportedWithItsFallback) {
  const struct {
    bool toSimplified;
    std::string from, to;
    std::vector<ConversionLoss> losses;
  } cases[] = {
      {true, kLouluoBig5, kLouluoGbk, {kLuoKept}},
      {true, "a" + kBulletBig5 + "b", "a?b", {{0, 1, U'\u2027', U'\u2027', true}}},
      {true,
       kBulletBig5 + kLouluoBig5 + kBulletBig5,
       "?" + kLouluoGbk + "?",
       {{0, 0, U'\u2027', U'\u2027', true},
        {0, 2, U'\u5138', U'\u3469', false},
        {0, 3, U'\u2027', U'\u2027', true}}},
      {true, "\xA4", "?", {{0, 0, U'\uFFFD', U'\uFFFD', true}}},  // a lead byte alone
      {true, kChinaBig5, kChinaGbk, {}},
      {true, "ID = 5", "ID = 5", {}},
      // 长刬安: Big5 lacks 刬 and its Traditional form 剗.
      {false,
       "\xB3\xA4\x84\x69\xB0\xB2",
       "\xAA\xF8?\xA6\x77",
       {{0, 1, U'\u522C', U'\u5257', true}}},
      {false, kChinaGbk, kChinaBig5, {}},
  };
  for (const auto& c : cases) {
    ConversionReport report;
    const std::string converted = c.toSimplified
                                      ? platform::TraditionalBig5ToSimplifiedGbk(c.from, report)
                                      : platform::SimplifiedGbkToTraditionalBig5(c.from, report);
    EXPECT_EQ(converted, c.to) << c.from;
    EXPECT_EQ(converted, c.toSimplified ? platform::TraditionalBig5ToSimplifiedGbk(c.from)
                                        : platform::SimplifiedGbkToTraditionalBig5(c.from));
    EXPECT_EQ(report.losses, c.losses) << c.from;
    EXPECT_EQ(report.lost, c.losses.size()) << c.from;
  }
}

TEST(ChineseScriptLosses, ABatchNamesEachTextByItsIndexWhicheverWayItConverts) {
  std::vector<std::string> texts = {
      "plain",
      kLouluoBig5,
      "\xA4\xA4\n" + kBulletBig5,                  // a line feed: converted alone
      std::string("\xA4\xA4\0", 3) + kLouluoBig5,  // a NUL: mapped piece by piece
      kChinaBig5,
      "",
      kLouluoBig5 + kBulletBig5,
  };
  std::vector<std::string> expected;
  for (const auto& t : texts) expected.push_back(platform::TraditionalBig5ToSimplifiedGbk(t));
  std::vector<std::string*> pointers;
  for (auto& t : texts) pointers.push_back(&t);
  ConversionReport report;
  platform::TraditionalBig5ToSimplifiedGbk(pointers, report);
  EXPECT_EQ(texts, expected);
  const std::vector<ConversionLoss> losses = {{1, 1, U'\u5138', U'\u3469', false},
                                              {2, 2, U'\u2027', U'\u2027', true},
                                              {3, 3, U'\u5138', U'\u3469', false},
                                              {6, 1, U'\u5138', U'\u3469', false},
                                              {6, 2, U'\u2027', U'\u2027', true}};
  EXPECT_EQ(report.losses, losses);
  EXPECT_EQ(report.lost, losses.size());

  std::string clean = kChinaGbk;
  std::vector<std::string*> none = {&clean};
  ConversionReport empty;
  platform::SimplifiedGbkToTraditionalBig5(none, empty);
  EXPECT_EQ(clean, kChinaBig5);
  EXPECT_TRUE(empty.losses.empty());
  EXPECT_EQ(empty.lost, 0u);
}

TEST(ChineseScriptLosses, ALargeBatchReportsInTextOrderAndDescribesOnlyTheFirstFew) {
  // Enough texts for two threads; every 1000th loses a character.
  std::vector<std::string> texts(10000, kChinaBig5);
  for (size_t i = 0; i < texts.size(); i += 1000) texts[i] = kChinaBig5 + kLouluoBig5;
  std::vector<std::string*> pointers;
  for (auto& t : texts) pointers.push_back(&t);
  ConversionReport report(3);
  platform::TraditionalBig5ToSimplifiedGbk(pointers, report);
  EXPECT_EQ(report.lost, 10u);
  const std::vector<ConversionLoss> first = {{0, 3, U'\u5138', U'\u3469', false},
                                             {1000, 3, U'\u5138', U'\u3469', false},
                                             {2000, 3, U'\u5138', U'\u3469', false}};
  EXPECT_EQ(report.losses, first);
  EXPECT_EQ(texts[9000], kChinaGbk + kLouluoGbk);
  EXPECT_EQ(texts[9001], kChinaGbk);

  ConversionReport all;
  std::vector<std::string> again(10000, kChinaBig5);
  for (size_t i = 0; i < again.size(); i += 1000) again[i] = kLouluoBig5;
  for (size_t i = 0; i < again.size(); ++i) pointers[i] = &again[i];
  platform::TraditionalBig5ToSimplifiedGbk(pointers, all);
  ASSERT_EQ(all.losses.size(), 10u);
  for (size_t k = 0; k < all.losses.size(); ++k) EXPECT_EQ(all.losses[k].text, k * 1000);
}

}  // namespace lost

}  // namespace
