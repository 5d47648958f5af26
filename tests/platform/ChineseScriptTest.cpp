#include "platform/ChineseScript.h"

#include <gtest/gtest.h>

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
