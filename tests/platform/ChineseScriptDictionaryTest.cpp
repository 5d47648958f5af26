/*
 * Checks the conversion between Traditional text in Big5 and Simplified text in GBK, first phrase
 * by phrase and then with all phrases handed over as one batch. The remaining tests give a
 * ScriptMapping a folder whose files are missing or damaged. Such a mapping must still be
 * constructed, name its problem and return the text unchanged. Unlike the two conversion
 * functions, the mapping is tested with UTF-8 text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ChineseScript.h"
#include "platform/ChineseScriptData.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The table decides the encodings: `from` is Big5 and `to` GBK in kToSimplified, the reverse in
// kToTraditional. Second bytes that are plain letters are escaped too: after \xA1 a bare B would
// be read as another digit of the escape, so it is written \x42.
struct Phrase {
  const char* from;
  const char* to;
};

// Words the older dictionaries answer wrongly, OpenCC's own test phrases, and words only the
// regional phrase list, consulted after the main one, gets right.
const Phrase kToSimplified[] = {
    // 乾安縣 -> 乾安县
    {"\xB0\xAE\xA6\x77\xBF\xA4", "\xC7\xAC\xB0\xB2\xCF\xD8"},
    // 著裝著作汙染虛偽發洩稜柱群眾裡面 -> 着装著作污染虚伪发泄棱柱群众里面
    {"\xB5\xDB\xB8\xCB\xB5\xDB\xA7\x40\xA6\xBE\xAC\x56\xB5\xEA\xB0\xB0\xB5\x6F\xAC\xAA\xB8\x57\xAC"
     "\x57\xB8\x73\xB2\xB3\xB8\xCC\xAD\xB1",
     "\xD7\xC5\xD7\xB0\xD6\xF8\xD7\xF7\xCE\xDB\xC8\xBE\xD0\xE9\xCE\xB1\xB7\xA2\xD0\xB9\xC0\xE2\xD6"
     "\xF9\xC8\xBA\xD6\xDA\xC0\xEF\xC3\xE6"},
    // 攝護腺、憂鬱症、胰臟的醫學術語 -> 摄护腺、忧郁症、胰脏的医学术语
    {"\xC4\xE1\xC5\x40\xB8\xA2\xA1\x42\xBC\x7E\xC6\x7B\xAF\x67\xA1\x42\xAF\xD8\xC5\xA6\xAA\xBA\xC2"
     "\xE5\xBE\xC7\xB3\x4E\xBB\x79",
     "\xC9\xE3\xBB\xA4\xCF\xD9\xA1\xA2\xD3\xC7\xD3\xF4\xD6\xA2\xA1\xA2\xD2\xC8\xD4\xE0\xB5\xC4\xD2"
     "\xBD\xD1\xA7\xCA\xF5\xD3\xEF"},
    // 輝達 -> 辉达
    {"\xBD\xF7\xB9\x46", "\xBB\xD4\xB4\xEF"},
};

// Many entries need the whole phrase, not a table of single characters. 干 becomes 乾 in 葡萄干, 幹 in
// 干什么 and stays 干 in 干诺道; 发 becomes 發 in 发育 and 髮 in 头发.
const Phrase kToTraditional[] = {
    // 胚胎发育 -> 胚胎發育
    {"\xC5\xDF\xCC\xA5\xB7\xA2\xD3\xFD", "\xAD\x46\xAD\x4C\xB5\x6F\xA8\x7C"},
    // 控制台 -> 控制台
    {"\xBF\xD8\xD6\xC6\xCC\xA8", "\xB1\xB1\xA8\xEE\xA5\x78"},
    // 这周复习 -> 這週複習
    {"\xD5\xE2\xD6\xDC\xB8\xB4\xCF\xB0", "\xB3\x6F\xB6\x67\xBD\xC6\xB2\xDF"},
    // 葡萄干香蕉干 -> 葡萄乾香蕉乾
    {"\xC6\xCF\xCC\xD1\xB8\xC9\xCF\xE3\xBD\xB6\xB8\xC9",
     "\xB8\xB2\xB5\xE5\xB0\xAE\xAD\xBB\xBF\xBC\xB0\xAE"},
    // 干诺道 -> 干諾道
    {"\xB8\xC9\xC5\xB5\xB5\xC0", "\xA4\x7A\xBF\xD5\xB9\x44"},
    // 高剂量的苦瓜素还会抑制胚胎发育 -> 高劑量的苦瓜素還會抑制胚胎發育
    {"\xB8\xDF\xBC\xC1\xC1\xBF\xB5\xC4\xBF\xE0\xB9\xCF\xCB\xD8\xBB\xB9\xBB\xE1\xD2\xD6\xD6\xC6\xC5"
     "\xDF\xCC\xA5\xB7\xA2\xD3\xFD",
     "\xB0\xAA\xBE\xAF\xB6\x71\xAA\xBA\xAD\x57\xA5\xCA\xAF\xC0\xC1\xD9\xB7\x7C\xA7\xED\xA8\xEE\xAD"
     "\x46\xAD\x4C\xB5\x6F\xA8\x7C"},
    // 着装污染虚伪发泄棱柱群众里面 -> 著裝汙染虛偽發洩稜柱群眾裡面
    {"\xD7\xC5\xD7\xB0\xCE\xDB\xC8\xBE\xD0\xE9\xCE\xB1\xB7\xA2\xD0\xB9\xC0\xE2\xD6\xF9\xC8\xBA\xD6"
     "\xDA\xC0\xEF\xC3\xE6",
     "\xB5\xDB\xB8\xCB\xA6\xBE\xAC\x56\xB5\xEA\xB0\xB0\xB5\x6F\xAC\xAA\xB8\x57\xAC\x57\xB8\x73\xB2"
     "\xB3\xB8\xCC\xAD\xB1"},
    // 鲶鱼和鲇鱼是一种生物。 -> 鯰魚和鯰魚是一種生物。
    {"\xF6\xF3\xD3\xE3\xBA\xCD\xF6\xD3\xD3\xE3\xCA\xC7\xD2\xBB\xD6\xD6\xC9\xFA\xCE\xEF\xA1\xA3",
     "\xF3\xCE\xB3\xBD\xA9\x4D\xF3\xCE\xB3\xBD\xAC\x4F\xA4\x40\xBA\xD8\xA5\xCD\xAA\xAB\xA1\x43"},
    // 我干什么不干你事。 -> 我幹什麼不干你事。
    {"\xCE\xD2\xB8\xC9\xCA\xB2\xC3\xB4\xB2\xBB\xB8\xC9\xC4\xE3\xCA\xC2\xA1\xA3",
     "\xA7\xDA\xB7\x46\xA4\xB0\xBB\xF2\xA4\xA3\xA4\x7A\xA7\x41\xA8\xC6\xA1\x43"},
    // 太后的头发很干燥。 -> 太后的頭髮很乾燥。
    {"\xCC\xAB\xBA\xF3\xB5\xC4\xCD\xB7\xB7\xA2\xBA\xDC\xB8\xC9\xD4\xEF\xA1\xA3",
     "\xA4\xD3\xA6\x5A\xAA\xBA\xC0\x59\xBE\x76\xAB\xDC\xB0\xAE\xC0\xEA\xA1\x43"},
    // 英伟达 -> 英偉達
    {"\xD3\xA2\xCE\xB0\xB4\xEF", "\xAD\x5E\xB0\xB6\xB9\x46"},
    // 方便面 -> 方便麵
    {"\xB7\xBD\xB1\xE3\xC3\xE6", "\xA4\xE8\xAB\x4B\xC4\xD1"},
    // 意大利面 -> 意大利麵
    {"\xD2\xE2\xB4\xF3\xC0\xFB\xC3\xE6", "\xB7\x4E\xA4\x6A\xA7\x51\xC4\xD1"},
};

TEST(ChineseScriptDictionaries, PhrasesConvertAsTheCurrentDictionariesSay) {
  for (const Phrase& p : kToSimplified)
    EXPECT_EQ(platform::TraditionalBig5ToSimplifiedGbk(p.from), p.to) << p.from;
  for (const Phrase& p : kToTraditional)
    EXPECT_EQ(platform::SimplifiedGbkToTraditionalBig5(p.from), p.to) << p.from;
}

TEST(ChineseScriptDictionaries, WholeDocumentConversionAgrees) {
  std::vector<std::string> simplified, traditional;
  for (const Phrase& p : kToSimplified) simplified.push_back(p.from);
  for (const Phrase& p : kToTraditional) traditional.push_back(p.from);
  std::vector<std::string*> texts;
  // The pointers are taken only once the vectors are full, because a later push_back could move
  // the strings. The conversion then rewrites each string in place through its pointer.
  for (std::string& text : simplified) texts.push_back(&text);
  platform::TraditionalBig5ToSimplifiedGbk(texts);
  for (size_t i = 0; i < simplified.size(); ++i) EXPECT_EQ(simplified[i], kToSimplified[i].to);
  // Without this the first batch, already GBK, would be converted back to Big5 along with the
  // second.
  texts.clear();
  for (std::string& text : traditional) texts.push_back(&text);
  platform::SimplifiedGbkToTraditionalBig5(texts);
  for (size_t i = 0; i < traditional.size(); ++i) EXPECT_EQ(traditional[i], kToTraditional[i].to);
}

// The phrase tests depend on these files; when one is missing, this test tells which.
TEST(ChineseScriptDictionaries, TheProcessFindsEveryFile) {
  EXPECT_TRUE(platform::MissingChineseScriptFiles(platform::ChineseScriptDataFolder()).empty());
  EXPECT_TRUE(platform::ChineseScriptProblems().empty());
}

// A copy of the project's conversion files in a folder of the test's own, without `left_out`.
void CopyFilesBut(const std::string& folder, const std::string& left_out) {
  // Looks at one folder level and compares bare file names. `folder` must exist and hold none of
  // these files yet, as copy_file fails on an existing target.
  for (const fs::directory_entry& entry :
       fs::directory_iterator(platform::ChineseScriptDataFolder())) {
    if (entry.path().filename() != left_out)
      fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename());
  }
}

TEST(ChineseScriptDictionaries, AnEmptyFolderNamesBothConfigurations) {
  const testsupport::TempDir dir;
  // Only the configurations are expected, tw2s.json first, and no dictionary.
  EXPECT_EQ(platform::MissingChineseScriptFiles(dir.path()),
            (std::vector<std::string>{dir.File("tw2s.json"), dir.File("s2tw.json")}));
  const platform::ScriptMapping mapping(dir.path(), "s2tw.json");
  // A mapping reports the configuration it was made for, not the other one that is missing as
  // well.
  EXPECT_EQ(mapping.Problems(), std::vector<std::string>{"missing: " + dir.File("s2tw.json")});
  EXPECT_EQ(mapping.Convert("\xE5\x8F\x91"), "\xE5\x8F\x91");  // 发 left as it is
}

// OpenCC would take a dictionary missing beside the configuration from its own installed folder.
TEST(ChineseScriptDictionaries, AMissingDictionaryIsNamedAndNotLookedForElsewhere) {
  const testsupport::TempDir dir;
  CopyFilesBut(dir.path(), "TSCharacters.ocd2");
  EXPECT_EQ(platform::MissingChineseScriptFiles(dir.path()),
            std::vector<std::string>{dir.File("TSCharacters.ocd2")});
  const platform::ScriptMapping simplified(dir.path(), "tw2s.json");
  EXPECT_EQ(simplified.Problems(),
            std::vector<std::string>{"missing: " + dir.File("TSCharacters.ocd2")});
  EXPECT_EQ(simplified.Convert("\xE5\x9C\x8B"), "\xE5\x9C\x8B");  // 國 left as it is
  // s2tw.json does not use the file left out, so this direction reports no problem and goes on
  // converting.
  const platform::ScriptMapping traditional(dir.path(), "s2tw.json");
  EXPECT_TRUE(traditional.Problems().empty());
  EXPECT_EQ(traditional.Convert("\xE5\x9B\xBD"), "\xE5\x9C\x8B");  // 国 -> 國
}

TEST(ChineseScriptDictionaries, ADictionaryOpenCCCannotReadIsAProblemNotACrash) {
  const testsupport::TempDir dir;
  CopyFilesBut(dir.path(), "STCharacters.ocd2");
  // The length is given because the text contains a zero byte, at which a plain C string would
  // end: 12 letters, 2 control bytes and 7 letters make 21.
  dir.Write("STCharacters.ocd2", std::string("OPENCCMARISA\x00\x07garbage", 21));
  const platform::ScriptMapping mapping(dir.path(), "s2tw.json");
  // Asserted rather than expected, because the next check reads the first element.
  ASSERT_EQ(mapping.Problems().size(), 1u);
  // rfind with position 0 tests for a prefix. The rest of the message is left open and only
  // printed on failure.
  EXPECT_EQ(mapping.Problems()[0].rfind(dir.File("s2tw.json") + ": ", 0), 0u)
      << mapping.Problems()[0];
  EXPECT_EQ(mapping.Convert("\xE5\x9B\xBD"), "\xE5\x9B\xBD");
}

}  // namespace
