#include "PelkIniFixture.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

// 嘍儸 (GBK lacks the Simplified form of 儸, which stays), ‧ (a mark GBK lacks: "?") and
// eleven more ‧ than the message lists.
const std::string kLossyTermText =
    "[STRING]\r\n"
    "String = 12001,\xB9\xC6\xC4\xD8;note\r\n"
    "String = 12002,\xA4\xA4\xA1\x45\r\n"
    "String = 12003," +
    [] {
      std::string marks;
      for (int i = 0; i < 11; ++i) marks += "\xA1\x45";
      return marks;
    }() +
    "\r\n";

// GBK: 长刬安 in a text column and 刬 in a comment; Big5 lacks 刬 and its Traditional form 剗.
const std::string kLossyTown =
    "[Town1]\r\nNo = 1\r\nString = \xB3\xA4\x84\x69\xB0\xB2\r\nGold = 5\r\n\r\n"
    "[Town2]\r\nNo = 2\r\nString = ok\t;\x84\x69\r\nGold = 6\r\n\r\n";

// The texts of the boxes shown since the last call, readable in a failure.
std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  for (const QString& text : common::MessageBox::TakeShownTexts())
    texts.push_back(text.toStdString());
  return texts;
}

TEST_F(PelkIniTest, ConvertingToSimplifiedNamesTheEntriesOfCharactersItCouldNotConvert) {
  // Documents that lose nothing show no message.
  Start(cityPath);
  Trigger(pelkini::kIdToSimplified);
  Open(termTextPath);
  Trigger(pelkini::kIdToSimplified);
  EXPECT_EQ(Doc()->Data()->GetField(12001, "", 4), "\xB3\xA4\xB0\xB2");  // GBK 长安
  Trigger(pelkini::kIdToTraditional);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>());

  const std::string path = dir.Write("Words.ini", kLossyTermText);
  ASSERT_TRUE(Open(path));
  Trigger(pelkini::kIdToSimplified);
  QStringList expected = {Q("有 13 个字符无法转换："),
                          Q("编号 12001 第 2 个字“儸”：GBK 没有“㑩”，保留原字"),
                          Q("编号 12002 第 2 个字“‧”：GBK 没有“‧”，写为“?”")};
  for (int i = 1; i <= 8; ++i)
    expected << Q("编号 12003 第 %1 个字“‧”：GBK 没有“‧”，写为“?”").arg(i);
  expected << Q("另有 3 个未列出。");
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{expected.join(QLatin1Char('\n')).toStdString()});

  // The conversion itself is what it was.
  EXPECT_TRUE(Doc()->IsModified());
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  const std::string saved = testsupport::ReadBytes(path);
  EXPECT_NE(saved.find("String = 12001,\xE0\xB6\x83\xAC;note\r\n"), std::string::npos);
  EXPECT_NE(saved.find("String = 12002,\xD6\xD0?\r\n"), std::string::npos);
  EXPECT_NE(saved.find("String = 12003,???????????\r\n"), std::string::npos);
}

TEST_F(PelkIniTest, ConvertingToTraditionalNamesTheRecordAndColumnOfCharactersItCouldNotConvert) {
  const std::string path = dir.Write("Town.ini", kLossyTown);
  Start(path);
  Trigger(pelkini::kIdToTraditional);
  EXPECT_EQ(ShownTexts(),
            std::vector<std::string>{"有 2 个字符无法转换：\n"
                                     "Town1 文字 第 2 个字“刬”：Big5 没有“剗”，写为“?”\n"
                                     "Town2 文字（注释） 第 1 个字“刬”：Big5 没有“剗”，写为“?”"});
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  const std::string saved = testsupport::ReadBytes(path);
  EXPECT_NE(saved.find("String = \xAA\xF8?\xA6\x77\r\n"), std::string::npos);
  EXPECT_NE(saved.find("String = ok\t;?\r\n"), std::string::npos);
}

}  // namespace
}  // namespace pelkini_test
