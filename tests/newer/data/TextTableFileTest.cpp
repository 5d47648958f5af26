/*
 * Takes text tables from file to memory and back, using small files in a temporary directory and
 * generated ones of about 130000 lines. ParseTextLine splits one line, and ReadLineByLine builds
 * on it to give the plain result that LoadTextTable must match however it reads the file. Loading
 * can leave the entries unmade until they are used, so lookups are asked both before and after
 * something makes them, and the answers must agree. The saving tests compare exact bytes and then
 * load the result again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "newer/data/SIniData.h"
#include "support/LargeTextTable.h"
#include "support/TempDir.h"

namespace newer {
namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;

// The result is 1 for a header, 2 for an entry, 0 for an empty line or a comment and -1 for a line
// it doesn't recognise. In an entry the id ends at the first comma and the comment starts at the
// first semicolon. Without a comma the id is 0 and the text after the equals sign is the value,
// leading blank included. An entry's key stays empty, whatever stood before the equals sign.
TEST(ParseTextLine, SplitsEveryKindOfLine) {
  struct Case {
    std::string line;
    int kind;
    int32_t id;
    std::string key, value, comment;
  } cases[] = {
      {"", 0, 99, "old", "old", "old"},
      {"String = 705,abc", 2, 705, "", "abc", ""},
      {"String = 705, a,b=c ", 2, 705, "", " a,b=c ", ""},
      {"String = 705,abc;xyz", 2, 705, "", "abc", "xyz"},
      {"String = 705,a;b;c", 2, 705, "", "a", "b;c"},
      {"String = abc", 2, 0, "", " abc", ""},
      {"String = -12,", 2, -12, "", "", ""},
      {"x=,t", 2, 0, "", "t", ""},
      {"[STRING]", 1, 0, "STRING", "", ""},
      {"[STRING", 1, 0, "", "", ""},
      {"[\xA4\x5D\xA5\x5D]", 1, 0, "\xA4\x5D\xA5\x5D", "", ""},
      {";note", 0, 0, "", "", "note"},
      {"no equals sign", -1, 0, "no equals sign", "", ""},
      {"=705,abc", -1, 0, "=705,abc", "", ""},
      {"String = 7,\xB3\x5C;\xA4\xA4", 2, 7, "", "\xB3\x5C", "\xA4\xA4"},
  };
  SIniData table;
  for (const Case& c : cases) {
    // Old contents in each field show which lines overwrite them: an empty line leaves all four
    // alone, while the others reset even the fields they don't use.
    SText scratch{99, "old", "old", "old"};
    EXPECT_EQ(table.ParseTextLine(c.line, scratch), c.kind) << c.line;
    EXPECT_EQ(scratch.id, c.id) << c.line;
    EXPECT_EQ(scratch.key, c.key) << c.line;
    EXPECT_EQ(scratch.value, c.value) << c.line;
    EXPECT_EQ(scratch.comment, c.comment) << c.line;
  }
}

// Entries before the first header are dropped, as are comments and unrecognised lines, and LF and
// CR LF ends may be mixed. Rows come from the first section alone, so id 900 is kept in memory but
// FindText doesn't find it.
TEST(LoadTextTable, KeepsTheFirstSectionsEntriesAsRows) {
  TempDir dir;
  const std::string file = dir.Write("TermText.ini",
                                     "String = 1,before the header\r\n"
                                     "[STRING]\r\n"
                                     "String = 705,abc;xyz\r\n"
                                     "; a comment\n"
                                     "garbage\n"
                                     "String = 706, \xA4\xA4\xA4\xE5\n"
                                     "[MORE]\n"
                                     "String = 900,kept in memory\n");
  SIniData table;
  ASSERT_EQ(table.LoadTextTable(file, 1), 1);
  EXPECT_EQ(table.kind, SIniData::kTextTable);
  EXPECT_EQ(table.fileName, "TermText.ini");
  EXPECT_EQ(table.path, file);
  EXPECT_EQ(table.language, 1);
  ASSERT_EQ(table.sections.GetCount(), 2);
  EXPECT_EQ(table.sections.ItemAt(1)->entries.GetCount(), 1);
  ASSERT_EQ(table.textRows.GetCount(), 2);
  // The blank after the comma belongs to the text and is kept.
  EXPECT_EQ(table.CellText(1, "", 0, 1), " \xA4\xA4\xA4\xE5");
  EXPECT_EQ(table.CellText(0, "", 0, 2), "xyz");
  EXPECT_EQ(table.FindText(900), -1);
}

// What reading `lines` one by one gives, as text: each section's name, then its entries.
std::string ReadLineByLine(const std::vector<std::string>& lines) {
  SIniData parser;
  std::string model;
  bool inSection = false;
  for (const std::string& line : lines) {
    SText scratch;
    const int kind = parser.ParseTextLine(line, scratch);
    if (kind == 1) model += "[" + scratch.key + "]\n";
    if (kind == 2 && inSection)
      model += std::to_string(scratch.id) + "|" + scratch.key + "|" + scratch.value + "|" +
               scratch.comment + "\n";
    // Stays set from the first header on, so just the entries before any header are left out.
    inSection = inSection || kind == 1;
  }
  return model;
}

// Writes a loaded table in the format of ReadLineByLine, so the two can be compared as strings.
// Walking the entries makes them, so checks on unmade entries have to come before this call.
std::string Model(SIniData& table) {
  std::string model;
  for (int32_t s = 0; s < table.sections.GetCount(); ++s) {
    SItem& section = *table.sections.ItemAt(s);
    model += "[" + section.name + "]\n";
    for (const SText* entry : section.entries.Items())
      model += std::to_string(entry->id) + "|" + entry->key + "|" + entry->value + "|" +
               entry->comment + "\n";
  }
  return model;
}

TEST(LoadTextTable, ALargeTableReadsAsLineByLine) {
  TempDir dir;
  const std::vector<std::string> lines = testsupport::LargeTextTableLines(130000);
  const size_t middle = testsupport::MiddleLine(lines);
  // A header on each line around the middle, where a reader in two pieces starts its second.
  for (size_t at = middle - 2; at <= middle + 2; ++at) {
    // Starts from the unchanged lines each time, so each file has a single moved header.
    std::vector<std::string> variant = lines;
    variant[at] = "[MIDDLE]";
    const std::string file = dir.Write("TermText.ini", testsupport::JoinLines(variant));
    SIniData table;
    ASSERT_EQ(table.LoadTextTable(file, 1), 1);
    const std::string model = Model(table);
    // Compared as a whole; a difference is shown by the lines around it, since the whole is
    // megabytes long.
    const std::string expected = ReadLineByLine(variant);
    // Passing both ends stops the comparison at the shorter text, and the test for 100 below keeps
    // the unsigned start from wrapping.
    const size_t differ = static_cast<size_t>(
        std::mismatch(model.begin(), model.end(), expected.begin(), expected.end()).first -
        model.begin());
    ASSERT_TRUE(model == expected)
        << "header at line " << at << "; read:\n"
        << model.substr(differ < 100 ? 0 : differ - 100, 200) << "\nline by line:\n"
        << expected.substr(differ < 100 ? 0 : differ - 100, 200);
    // The rows must stop at the header in the middle, although the file goes on after it.
    ASSERT_EQ(table.textRows.GetCount(), table.sections.ItemAt(0)->entries.GetCount());
  }
}

// A table of one section is read by id before its entries are made; every answer must be the
// made entries' answer, and an edit by id must land in the made entry.
TEST(LoadTextTable, TextsReadBeforeTheEntriesAreMadeAreTheMadeEntriesTexts) {
  TempDir dir;
  std::vector<std::string> lines = testsupport::LargeTextTableLines(130000);
  bool idless = true;
  // Starts at 1 to keep the header on the first line. Later headers would begin more sections, so
  // they are replaced in turn by an entry without an id, which reads as id 0, and by a line that
  // gives no entry.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i] != "[STRING]") continue;
    lines[i] = idless ? "String = no id;here" : "=starts with equals";
    idless = !idless;
  }
  const std::string file = dir.Write("TermText.ini", testsupport::JoinLines(lines));
  const auto answers = [](SIniData& table) {
    // The search starts from the remembered position, and the entries with id 0 break the
    // ascending order, so both rounds must begin from the same place to be comparable.
    table.searchHint = 0;
    std::string said;
    for (int32_t id : {0, 999, 1000, 1001, 1004, 1009, 1010, 1500, 60000, 130999, 131000,
                       std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
      said += std::to_string(id) + " at " + std::to_string(table.FindText(id)) + ":";
      // Selectors 3 to 5 take the first argument as an id and give the id, text and comment; 0 to
      // 2 below give the same three by position.
      for (int32_t selector : {3, 4, 5}) said += " " + table.GetField(id, "", selector);
      said += "\n";
    }
    // -1 and 1 << 30 lie outside the table and test the clamping to its first and last row.
    for (int32_t position : {-1, 0, 1, 777, 50000, 1 << 30}) {
      for (int32_t selector : {0, 1, 2}) said += table.GetField(position, "", selector) + " ";
      said += "\n";
    }
    return said;
  };
  SIniData table;
  ASSERT_EQ(table.LoadTextTable(file, 1), 1);
  // Must be asked before Model, which makes the entries; the same questions afterwards are then
  // answered from them.
  const std::string beforeMaking = answers(table);
  EXPECT_EQ(Model(table), ReadLineByLine(lines));
  EXPECT_EQ(answers(table), beforeMaking);

  SIniData edited;
  ASSERT_EQ(edited.LoadTextTable(file, 1), 1);
  // Reading first makes sure the edit also shows when the text was already given out from the
  // unmade entries.
  EXPECT_EQ(edited.GetField(1009, "", 4), "text 1009");
  edited.SetField(1009, "", "changed", 4);
  EXPECT_EQ(edited.GetField(1009, "", 4), "changed");
  EXPECT_EQ(edited.textRows.GetCount(), table.textRows.GetCount());
  EXPECT_EQ(edited.CellText(edited.FindText(1009), "", 0, 1), "changed");
}

// Ids are read from the lines before the entries are made, mostly by a shortcut for the usual
// line; every form must give the id the entry gets, found at the entry's position. The ids
// ascend, as in a table found by halving.
TEST(LoadTextTable, IdsFoundBeforeTheEntriesAreMadeAreTheirIds) {
  struct Case {
    const char* line;
    int32_t id;
  };
  // Ids are decimal even with leading zeros, a sign alone gives 0, and a number too large for
  // int32_t stops at the maximum instead of wrapping.
  const Case cases[] = {
      {"String = -2147483648,ten digits", std::numeric_limits<int32_t>::min()},
      {"String = -99,negative", -99},
      {"k=-,sign alone", 0},
      {"String=+8,plus", 8},
      {"String =  0010,leading zeros", 10},
      {"String =\t11,tab", 11},
      {"String = 12 ,space before the comma", 12},
      {"\xAA=String=13,equals as a trail byte", 13},
      {"a,b = 14,comma in the key", 14},
      {"\r = 15,return as the key", 15},
      {"String = 123456789,nine digits", 123456789},
      {"String = 1234567890,ten digits", 1234567890},
      {"String = 99999999999,too large", std::numeric_limits<int32_t>::max()},
  };
  std::string text = "[STRING]\r\n";
  for (const Case& c : cases) text += std::string(c.line) + "\r\n";
  TempDir dir;
  const std::string file = dir.Write("TermText.ini", text);
  SIniData table;
  ASSERT_EQ(table.LoadTextTable(file, 1), 1);
  int32_t position = 0;
  // This pass uses nothing but FindText, so the entries are still unmade. In the next one ItemAt
  // makes them, and FindText must still give the same positions.
  for (const Case& c : cases) EXPECT_EQ(table.FindText(c.id), position++) << c.line;
  position = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(table.sections.ItemAt(0)->entries.ItemAt(position)->id, c.id) << c.line;
    EXPECT_EQ(table.FindText(c.id), position++) << c.line;
  }
}

// The first section's name must match STRING exactly, capitals included. Strict loading returns 0
// and leaves the table empty; otherwise the file becomes a data table, read by key.
TEST(LoadTextTable, AnotherFirstSectionIsRefusedWhenStrictAndReadAsDataOtherwise) {
  TempDir dir;
  const std::string file = dir.Write("Other.ini", "[String]\nCount = 12\n");
  SIniData strict;
  EXPECT_EQ(strict.LoadTextTable(file, 1), 0);
  EXPECT_EQ(strict.sections.GetCount(), 0);
  EXPECT_EQ(strict.textRows.GetCount(), 0);
  EXPECT_EQ(strict.recordRows.GetCount(), 0);

  SIniData lenient;
  EXPECT_EQ(lenient.LoadTextTable(file, 0), 1);
  EXPECT_EQ(lenient.kind, SIniData::kDataFile);
  EXPECT_EQ(lenient.CellText(0, "Count", 0, 0), "12");

  // A header without its closing bracket has an empty name, so it isn't the text section either.
  SIniData unclosed;
  EXPECT_EQ(unclosed.LoadTextTable(dir.Write("Open.ini", "[STRING\nString = 1,a\n"), 1), 0);
}

// The settings hold one section per file, named after the file without its directory. A file with
// no section there gets language 1.
TEST(LoadTextTable, LanguageComesFromTheSettingsFile) {
  TempDir dir;
  SAppState app;
  app.m_strIniPath = dir.Write("Pelkini.ini", "[TermText.ini]\nLanguage=0\n");
  SIniData table(&app);
  ASSERT_EQ(table.LoadTextTable(dir.Write("TermText.ini", "[STRING]\n"), 0), 1);
  EXPECT_EQ(table.language, 0);
  SIniData other(&app);
  ASSERT_EQ(other.LoadTextTable(dir.Write("Else.ini", "[STRING]\n"), 0), 1);
  EXPECT_EQ(other.language, 1);
}

TEST(SaveTextTable, WritesTheTextFormatWithCrLf) {
  TempDir dir;
  const std::string file = dir.Write("TermText.ini",
                                     "[STRING]\n"
                                     "String = 705,\xA4\xA4\xA4\xE5\n"
                                     "String = 706,\n"
                                     "String = -3,abc;xyz\n"
                                     "[SECOND]\n"
                                     "String = 9,dropped\n");
  SIniData table;
  ASSERT_EQ(table.LoadTextTable(file, 1), 1);
  // Writes back to the path the table was loaded from, and just the first section. The comma stays
  // after an id with an empty text, while the semicolon is written only when there is a comment.
  table.SaveTextTable();
  const std::string written =
      "[STRING]\r\n"
      "String = 705,\xA4\xA4\xA4\xE5\r\n"
      "String = 706,\r\n"
      "String = -3,abc;xyz\r\n"
      "\r\n";
  EXPECT_EQ(ReadBytes(file), written);
  EXPECT_EQ(table.path, file);

  SIniData again;
  ASSERT_EQ(again.LoadTextTable(file, 1), 1);
  // Saving under another name leaves the table's own path as it was.
  again.Save(dir.File("copy.ini"));
  EXPECT_EQ(ReadBytes(dir.File("copy.ini")), written);
  EXPECT_EQ(again.path, file);
}

TEST(SaveTextTable, ASemicolonInATextSplitsItOnReading) {
  TempDir dir;
  SIniData table;
  ASSERT_EQ(table.LoadTextTable(dir.Write("t.ini", "[STRING]\n"), 1), 1);
  // Saved as "String = 5,a;b", which reads back as text "a" and comment "b", because nothing marks
  // the semicolon as part of the text.
  table.sections.ItemAt(0)->entries.AddCopy(SText{5, "", "a;b", ""});
  table.SaveTextTable();
  SIniData back;
  ASSERT_EQ(back.LoadTextTable(table.path, 1), 1);
  EXPECT_EQ(back.GetField(0, "", 1), "a");
  EXPECT_EQ(back.GetField(0, "", 2), "b");
}

// An empty file passes even strict loading, with no sections. Saving it writes the header anyway,
// so the next load finds one section.
TEST(SaveTextTable, AnEmptyTableWritesTheBareTextSection) {
  TempDir dir;
  SIniData empty;
  ASSERT_EQ(empty.LoadTextTable(dir.Write("empty.ini", ""), 1), 1);
  EXPECT_EQ(empty.sections.GetCount(), 0);
  EXPECT_EQ(empty.ResetRows(), 0);
  empty.SaveTextTable();
  EXPECT_EQ(ReadBytes(dir.File("empty.ini")), "[STRING]\r\n\r\n");
  SIniData back;
  EXPECT_EQ(back.LoadTextTable(dir.File("empty.ini"), 1), 1);
  EXPECT_EQ(back.sections.GetCount(), 1);
}

}  // namespace
}  // namespace newer
