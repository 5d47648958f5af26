/*
 * Checks conversion between Big5 Traditional and GBK Simplified at three levels: single texts
 * through ToDisplayText and ToStoredText, whole documents through ConvertToSimplified and
 * ConvertToTraditional, and edits through ToStoredEdit. The byte constants hold the same words in
 * both code pages, and expected texts are built by joining them. Document tests fill the sections
 * by hand instead of loading files. Where characters can be lost, the conversion fills an
 * SConversionReport that the test then reads.
 */
#include <gtest/gtest.h>

#include <string>

#include "newer/data/SIniData.h"
#include "newer/data/StoredEdit.h"

namespace newer {
namespace {

// The same words in both code pages.
const std::string kHairBig5 = "\xC0\x59\xBE\x76";     // 頭髮
const std::string kHairGbk = "\xCD\xB7\xB7\xA2";      // 头发
const std::string kDevelopBig5 = "\xB5\x6F\xAE\x69";  // 發展
// The bytes B7 A2 (发) stand here for 發 (B5 6F) and in kHairGbk for 髮 (BE 76). The way back to Big5
// therefore cannot map character by character; the neighbouring character has to decide.
const std::string kDevelopGbk = "\xB7\xA2\xD5\xB9";   // 发展
const std::string kChineseBig5 = "\xA4\xA4\xA4\xE5";  // 中文
const std::string kChineseGbk = "\xD6\xD0\xCE\xC4";   // 中文
const std::string kGuanYuBig5 = "\xC3\xF6\xA6\xD0";   // 關羽
const std::string kGuanYuGbk = "\xB9\xD8\xD3\xF0";    // 关羽
const std::string kBulletBig5 = "\xA1\x45";           // a Big5 symbol that GBK lacks

// The second argument is the language of the stored text: 1 converts from Big5, 0 hands the bytes
// back as they are. A two-byte symbol without a GBK form shrinks to one "?", and so does a lead
// byte with nothing after it.
TEST(ToDisplayText, ConvertsBig5TraditionalToGbkSimplified) {
  SIniData data;
  struct Case {
    std::string stored, display;
  } cases[] = {{kHairBig5, kHairGbk},
               {kDevelopBig5, kDevelopGbk},
               {kChineseBig5 + "abc", kChineseGbk + "abc"},
               {kGuanYuBig5, kGuanYuGbk},
               {"a" + kBulletBig5 + "b", "a?b"},
               {"\xA4", "?"},
               {"plain ascii", "plain ascii"}};
  for (const Case& c : cases) {
    EXPECT_EQ(data.ToDisplayText(c.stored, 1), c.display);
    // The returned text is also left in displayResult, which the next call replaces.
    EXPECT_EQ(data.displayResult, c.display);
    // Repeated texts come from the cache and must read the same.
    EXPECT_EQ(data.ToDisplayText(c.stored, 1), c.display);
  }
  EXPECT_EQ(data.ToDisplayText(kHairBig5, 0), kHairBig5);
  EXPECT_EQ(data.ToDisplayText("", 1), "");
}

// Words that share 发 must come back with the right Traditional character each, 髮 in the first and
// 發 in the second. ASCII passes through, including "=" and ";", which have a meaning in a file
// line.
TEST(ToStoredText, ConvertsGbkSimplifiedToBig5Traditional) {
  SIniData data;
  EXPECT_EQ(data.ToStoredText(kHairGbk), kHairBig5);
  EXPECT_EQ(data.ToStoredText(kDevelopGbk), kDevelopBig5);
  EXPECT_EQ(data.ToStoredText(kGuanYuGbk + "1"), kGuanYuBig5 + "1");
  EXPECT_EQ(data.storedResult, kGuanYuBig5 + "1");
  EXPECT_EQ(data.ToStoredText("ascii = 1;x"), "ascii = 1;x");
  EXPECT_EQ(data.ToStoredText(""), "");
  EXPECT_EQ(data.ToDisplayText(data.ToStoredText(kChineseGbk), 1), kChineseGbk);
}

// A second pass over an entry would take its new GBK bytes for Big5 and spoil them, so the exact
// bytes expected here also show that no entry is converted twice.
TEST(ConvertDocument, EveryEntryOfEverySectionOnceEachWay) {
  SIniData data;
  data.kind = SIniData::kDataFile;
  for (int s = 0; s < 3; ++s) {
    SItem* section = data.sections.AddNew();
    section->name = kHairBig5 + std::to_string(s);
    section->entries.AddCopy(SText{0, kChineseBig5, kHairBig5, kDevelopBig5});
    section->entries.AddCopy(SText{0, "ID", std::to_string(s), ""});
    section->entries.AddCopy(SText{0, "", "", kGuanYuBig5});
  }
  data.ResetRows();
  // Kept to show that conversion changes entries in place: afterwards the row must still hold this
  // same pointer.
  const SText* firstRow = data.recordRows.ItemAt(0)->entries.ItemAt(0);

  data.ConvertToSimplified();
  for (int s = 0; s < 3; ++s) {
    SItem* section = data.sections.ItemAt(s);
    // Section names keep their Big5 bytes; key, value and comment are what changes.
    EXPECT_EQ(section->name, kHairBig5 + std::to_string(s));
    const SText* entry = section->entries.ItemAt(0);
    EXPECT_EQ(entry->key, kChineseGbk);
    EXPECT_EQ(entry->value, kHairGbk);
    EXPECT_EQ(entry->comment, kDevelopGbk);
    EXPECT_EQ(section->entries.ItemAt(1)->value, std::to_string(s));
    EXPECT_EQ(section->entries.ItemAt(2)->comment, kGuanYuGbk);
  }
  EXPECT_EQ(data.recordRows.ItemAt(0)->entries.ItemAt(0), firstRow);

  data.ConvertToTraditional();
  for (int s = 0; s < 3; ++s) {
    const SText* entry = data.sections.ItemAt(s)->entries.ItemAt(0);
    EXPECT_EQ(entry->key, kChineseBig5);
    EXPECT_EQ(entry->value, kHairBig5);
    EXPECT_EQ(entry->comment, kDevelopBig5);
    EXPECT_EQ(data.sections.ItemAt(s)->entries.ItemAt(2)->comment, kGuanYuBig5);
  }
  EXPECT_EQ(data.language, 1);
}

// The value 1 under the key City is shown as the text of entry 12001 in the shared table. The data
// file's own entry is never converted here, so what the cell shows follows the table's language
// and bytes.
TEST(ConvertDocument, ATextTableConvertsItsNamesForEveryDataFile) {
  SAppState app;
  SIniData texts(&app);
  texts.kind = SIniData::kTextTable;
  SItem* strings = texts.sections.AddNew();
  strings->name = "STRING";
  strings->entries.AddCopy(SText{12001, "", kGuanYuBig5, ""});
  texts.ResetRows();
  app.m_pTermText = &texts;

  SIniData data(&app);
  data.kind = SIniData::kDataFile;
  data.sections.AddNew()->entries.AddCopy(SText{0, "City", "1", ""});
  data.ResetRows();
  EXPECT_EQ(data.CellText(0, "City", 1, 0), kGuanYuGbk);
  // Asking again must give the same name as the first time.
  EXPECT_EQ(data.CellText(0, "City", 1, 0), kGuanYuGbk);
  // With language 0 the table's bytes count as display text already, so the Big5 name comes
  // through unconverted. A name remembered from the calls above would be wrong now.
  texts.language = 0;
  EXPECT_EQ(data.CellText(0, "City", 1, 0), kGuanYuBig5);
  // This rewrites the table's bytes although its language is already 0, and the cell must follow
  // at once.
  texts.ConvertToSimplified();
  EXPECT_EQ(data.CellText(0, "City", 1, 0), kGuanYuGbk);
}

// Characters a conversion cannot carry over.
const std::string kLouluoBig5 = "\xB9\xC6\xC4\xD8";  // 嘍儸: GBK lacks 儸's Simplified form
const std::string kLouluoGbk = "\xE0\xB6\x83\xAC";   // 喽 and the Traditional 儸 kept
const std::string kChanGbk = "\x84\x69";             // 刬: Big5 lacks it and 剗

// Losses come in document order, by section, then entry, with the value before the comment.
// Positions count characters from 0, not bytes: in 中文嘍儸 the lost 儸 is at 3, though its bytes start
// at offset 6. The question flag tells a character replaced by "?" from one kept in its
// Traditional form.
TEST(ConvertDocument, LossesNameTheRecordAndKeyOrTheEntryIdOfEachLostCharacter) {
  SIniData data;
  data.kind = SIniData::kDataFile;
  SItem* city1 = data.sections.AddNew();
  city1->name = "City1";
  city1->entries.AddCopy(SText{0, "No", "1", ""});
  city1->entries.AddCopy(SText{0, "Name", kChineseBig5 + kLouluoBig5, kBulletBig5});
  SItem* city2 = data.sections.AddNew();
  city2->name = "City2";
  city2->entries.AddCopy(SText{0, "Name", kHairBig5, ""});
  city2->entries.AddCopy(SText{0, "Note", "x" + kBulletBig5 + kLouluoBig5, ""});
  data.ResetRows();

  SConversionReport report;
  data.ConvertToSimplified(report);
  EXPECT_EQ(city1->entries.ItemAt(1)->value, kChineseGbk + kLouluoGbk);
  EXPECT_EQ(city1->entries.ItemAt(1)->comment, "?");
  EXPECT_EQ(city2->entries.ItemAt(1)->value, "x?" + kLouluoGbk);
  struct Expected {
    int32_t section, entry;
    SConversionLoss::Field field;
    std::string row, key;
    int32_t position;
    char32_t source;
    bool question;
  } expected[] = {
      {0, 1, SConversionLoss::kValue, "City1", "Name", 3, U'\u5138', false},
      {0, 1, SConversionLoss::kComment, "City1", "Name", 0, U'\u2027', true},
      {1, 1, SConversionLoss::kValue, "City2", "Note", 1, U'\u2027', true},
      {1, 1, SConversionLoss::kValue, "City2", "Note", 3, U'\u5138', false},
  };
  EXPECT_EQ(report.lost, 4u);
  ASSERT_EQ(report.losses.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const SConversionLoss& loss = report.losses[i];
    const Expected& e = expected[i];
    EXPECT_EQ(loss.section, e.section) << i;
    EXPECT_EQ(loss.entry, e.entry) << i;
    EXPECT_EQ(loss.field, e.field) << i;
    EXPECT_EQ(loss.row, e.row) << i;
    EXPECT_EQ(loss.key, e.key) << i;
    EXPECT_EQ(loss.position, e.position) << i;
    EXPECT_EQ(loss.source, e.source) << i;
    EXPECT_EQ(loss.question, e.question) << i;
  }

  // Back to Traditional, nothing is lost; a limit keeps the count whole.
  SConversionReport none;
  // The "?" written by the first conversion is plain ASCII by now, so it passes through without
  // counting as a loss, and the symbol it replaced does not come back.
  data.ConvertToTraditional(none);
  EXPECT_EQ(none.lost, 0u);
  EXPECT_TRUE(none.losses.empty());
  data.ConvertToSimplified();
  SIniData again;
  again.kind = SIniData::kDataFile;
  again.sections.AddNew()->entries.AddCopy(SText{0, "Name", kLouluoBig5 + kLouluoBig5, ""});
  // The argument limits how many losses are listed, not how many are counted. In 嘍儸嘍儸 the
  // character 儸 is lost at positions 1 and 3, so lost is 2 while the list holds position 1 alone.
  SConversionReport first(1);
  again.ConvertToSimplified(first);
  EXPECT_EQ(first.lost, 2u);
  ASSERT_EQ(first.losses.size(), 1u);
  EXPECT_EQ(first.losses[0].position, 1);
}

// The entry index and the id differ: the loss is in entry 1 of the section, whose id is 12001. In
// 中文刬中文 the lost character follows two others, hence position 2.
TEST(ConvertDocument, TextTableLossesNameTheEntryId) {
  SIniData texts;
  texts.kind = SIniData::kTextTable;
  SItem* strings = texts.sections.AddNew();
  strings->name = "STRING";
  strings->entries.AddCopy(SText{1, "", kChineseGbk, ""});
  strings->entries.AddCopy(SText{12001, "", kChineseGbk + kChanGbk + kChineseGbk, "ok"});
  texts.ResetRows();
  SConversionReport report;
  texts.ConvertToTraditional(report);
  EXPECT_EQ(strings->entries.ItemAt(1)->value, kChineseBig5 + "?" + kChineseBig5);
  EXPECT_EQ(report.lost, 1u);
  ASSERT_EQ(report.losses.size(), 1u);
  EXPECT_EQ(report.losses[0].id, 12001);
  EXPECT_EQ(report.losses[0].entry, 1);
  EXPECT_EQ(report.losses[0].position, 2);
  EXPECT_EQ(report.losses[0].source, U'\u522C');
  // The report holds both the character found, 刬, and the Traditional form tried for it, 剗. Since
  // Big5 has neither, "?" is written.
  EXPECT_EQ(report.losses[0].mapped, U'\u5257');
  EXPECT_TRUE(report.losses[0].question);
}

TEST(ToStoredEdit, KeepsTheBytesOfWhatTheEditLeftAndReportsLostCharacters) {
  // 髮 shown as 发 (which alone stores back as 發) with 中文 appended: 髮 keeps its bytes.
  EXPECT_EQ(ToStoredEdit("\xBE\x76", "\xB7\xA2" + kChineseGbk).stored, "\xBE\x76" + kChineseBig5);
  // A symbol GBK lacks is shown as "?" and stays itself.
  EXPECT_EQ(ToStoredEdit(kBulletBig5, "?1").stored, kBulletBig5 + "1");
  // The appended character has no Big5 form. It is stored as "?" and listed in lost by its GBK
  // bytes, the form in which it was typed.
  const platform::StoredEdit lost = ToStoredEdit(kChineseBig5, kChineseGbk + "\xC3\xB8");  // 酶
  EXPECT_EQ(lost.stored, kChineseBig5 + "?");
  EXPECT_EQ(lost.lost, std::vector<std::string>{"\xC3\xB8"});
}

}  // namespace
}  // namespace newer
