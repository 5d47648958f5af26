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

}  // namespace
