/*
 * Checks how SIniData reads files, first line by line through ParseDataLine and then whole files
 * through Load. A parsed line gives a kind and fills the key, value and comment of an SText; Load
 * gathers such entries into sections and decides from the first section whether the file is a data
 * file or a text table. Where an SAppState is given, its settings file supplies the language under
 * a section named after the data file.
 */
#include <gtest/gtest.h>

#include <string>

#include "newer/data/SIniData.h"
#include "support/TempDir.h"

namespace newer {
namespace {

using testsupport::TempDir;

// The kinds are 0 for an empty line, 1 for a header, 2 for a key line, 3 for a comment and -1 for
// a line not recognised, whose whole text goes into the key. In "[\xA4\x5D]x]" the byte 5D is the
// second half of a Big5 character, so the name ends at the "]" after it. One tab or blank before
// ";" is dropped: "120\t\t;c" leaves "120\t".
TEST(ParseDataLine, SplitsEveryKindOfLine) {
  struct Case {
    std::string line;
    int kind;
    std::string key, value, comment;
  } cases[] = {
      {"", 0, "old", "old", "old"},
      {"[City]", 1, "City", "", ""},
      {"[City", 1, "", "", ""},
      {"[\xA4\x5D]x]", 1, "\xA4\x5D", "", ""},
      {";note", 3, "", "", "note"},
      {"Count = 120\t;comment", 2, "Count", "120", "comment"},
      {"Count = 120 ;comment", 2, "Count", "120", "comment"},
      {"Count = 120\t\t;c", 2, "Count", "120\t", "c"},
      // No separator before ";": the value stays whole.
      {"Count = 120;x", 2, "Count", "120", "x"},
      {"Name = \xA4\xA4\xA4\xE5;x", 2, "Name", "\xA4\xA4\xA4\xE5", "x"},
      {"Name = \xB3\x5C;x", 2, "Name", "\xB3\x5C", "x"},
      {"Name =;x", 2, "Name", "", "x"},
      {"Na me = a b  c", 2, "Name", "abc", ""},
      {"Key = a\tb", 2, "Key", "a\tb", ""},
      {"Key =", 2, "Key", "", ""},
      {"Key = v;a;b", 2, "Key", "v", "a;b"},
      {" = 5", 2, "", "5", ""},
      {"=5", -1, "=5", "", ""},
      {"no equals", -1, "no equals", "", ""},
  };
  SIniData data;
  for (const Case& c : cases) {
    // The old texts show what a line leaves untouched: an empty line changes nothing, the other
    // kinds overwrite all three texts, and the id stays 42 throughout.
    SText scratch{42, "old", "old", "old"};
    EXPECT_EQ(data.ParseDataLine(c.line, scratch), c.kind) << c.line;
    EXPECT_EQ(scratch.id, 42) << c.line;
    EXPECT_EQ(scratch.key, c.key) << c.line;
    EXPECT_EQ(scratch.value, c.value) << c.line;
    EXPECT_EQ(scratch.comment, c.comment) << c.line;
  }
}

TEST(Load, ReadsSectionsEntriesAndComments) {
  TempDir dir;
  SAppState app;
  app.m_strIniPath = dir.Write("Pelkini.ini", "[City.ini]\nLanguage = 0\n");
  const std::string file = dir.Write("City.ini",
                                     "Lost = 1\n"
                                     "[1]\r\n"
                                     "ID = 1\t;first\r\n"
                                     ";standalone\r\n"
                                     "junk\r\n"
                                     "Name = \xA4\xA4\r\n"
                                     "\r\n"
                                     "[STRING]\n"
                                     "ID = 2\n"
                                     "ID = 3\n");
  SIniData data(&app);
  ASSERT_EQ(data.Load(file), 1);
  EXPECT_EQ(data.kind, SIniData::kDataFile);
  EXPECT_EQ(data.language, 0);
  EXPECT_EQ(data.fileName, "City.ini");
  // "Lost = 1" stands before the first header, belongs to no section and makes no row.
  ASSERT_EQ(data.recordRows.GetCount(), 2);
  SItem* first = data.sections.ItemAt(0);
  // The three are ID, the standalone comment and Name; "junk" and the blank line add no entry.
  ASSERT_EQ(first->entries.GetCount(), 3);
  EXPECT_EQ(first->entries.ItemAt(0)->comment, "first");
  EXPECT_EQ(first->entries.ItemAt(1)->key, "");
  EXPECT_EQ(first->entries.ItemAt(1)->comment, "standalone");
  EXPECT_EQ(data.CellText(0, "Name", 0, 2), "\xA4\xA4");
  // A later [STRING] section is an ordinary record; duplicate keys are all kept.
  EXPECT_EQ(data.RowName(1), "STRING");
  EXPECT_EQ(data.sections.ItemAt(1)->entries.GetCount(), 2);
}

// A comment line ahead of [STRING] does not count as a section, so the file is still a text table.
TEST(Load, AFirstStringSectionMakesATextTable) {
  TempDir dir;
  SIniData data;
  ASSERT_EQ(data.Load(dir.Write("TermText.ini", "; head\n[STRING]\nString = 5,abc;n\n")), 1);
  EXPECT_EQ(data.kind, SIniData::kTextTable);
  EXPECT_EQ(data.GetField(5, "", 4), "abc");
  EXPECT_EQ(data.RowName(0), "String");
}

TEST(Load, ReadingAgainReplacesEverything) {
  TempDir dir;
  SIniData data;
  ASSERT_EQ(data.Load(dir.Write("a.ini", "[A]\nK = 1\n[B]\nK = 2\n")), 1);
  ASSERT_EQ(data.Load(dir.Write("b.ini", "[STRING]\nString = 1,x\n")), 1);
  EXPECT_EQ(data.sections.GetCount(), 1);
  EXPECT_EQ(data.recordRows.GetCount(), 0);
  EXPECT_EQ(data.textRows.GetCount(), 1);
  // A refused load comes before anything is replaced, so the rows and the file name of b.ini
  // remain.
  EXPECT_EQ(data.Load(dir.File("missing.ini")), 0);
  EXPECT_EQ(data.textRows.GetCount(), 1);
  EXPECT_EQ(data.fileName, "b.ini");
}

TEST(Load, ManyKeysGiveAsManyColumns) {
  TempDir dir;
  std::string text = "[1]\n";
  for (int key = 0; key < 400; ++key) {
    text += 'K';
    text += std::to_string(key);
    text += " = ";
    text += std::to_string(key * 10);
    text += '\n';
  }
  SIniData data;
  ASSERT_EQ(data.Load(dir.Write("wide.ini", text)), 1);
  EXPECT_EQ(data.sections.ItemAt(0)->entries.GetCount(), 400);
  EXPECT_EQ(data.CellText(0, "K399", 0, 399), "3990");
  // The last argument is a column that need not match the key: K0 is entry 0, and asking with
  // column 399 still finds it by name.
  EXPECT_EQ(data.CellText(0, "K0", 0, 399), "0");
}

TEST(Load, AChineseFileNameReadsItsLanguageFromAGbkSection) {
  TempDir dir;
  SAppState app;
  // The bytes B3 C7 CA D0 are 城市 in GBK, so the file's name has to be put into GBK before its
  // section can be found.
  app.m_strIniPath = dir.Write("Pelkini.ini", "[\xB3\xC7\xCA\xD0.ini]\nLanguage = 0\n");
  SIniData data(&app);
  ASSERT_EQ(data.Load(dir.Write("城市.ini", "[1]\nID = 1\n")), 1);
  EXPECT_EQ(data.language, 0);
}

}  // namespace
}  // namespace newer
