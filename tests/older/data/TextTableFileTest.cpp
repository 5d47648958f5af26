/*
 * Checks how a text table file is read into an SIniFile and written back. Tests write exact bytes
 * to a temporary folder, load them with LoadTextTable and compare the resulting ids and texts, or
 * save with SaveTextTable and compare bytes. The load result tells whether the whole table was
 * read, and path takes the file's name only in that case. For large input, a loop over
 * ParseTextLine serves as the reference that the file reader must match.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "older/data/SIniFile.h"
#include "platform/Decimal.h"
#include "platform/FileError.h"
#include "support/LargeTextTable.h"
#include "support/TempDir.h"

namespace {

using testsupport::ReadBytes;

struct Entry {
  int32_t id;
  std::string text;
  bool operator==(const Entry&) const = default;
};

// Copies the list in its own order, so a comparison also checks the order. It fetches each entry
// through GetAt, which matters to tests about entries not reached yet.
std::vector<Entry> Entries(const older::SIniFile& file) {
  std::vector<Entry> entries;
  for (int32_t i = 0; i < file.texts.GetCount(); ++i)
    entries.push_back({file.texts.GetAt(i)->id, file.texts.GetAt(i)->text});
  return entries;
}

class TextTableFile : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
};

TEST_F(TextTableFile, ReadsEveryKeyLineInFileOrder) {
  // A line with an = makes an entry whatever its key, even before the header, and a repeated id
  // makes a second one. The text starts right after the comma, so " abc" keeps its blank. Without
  // a comma, or with the comma only ahead of the =, the text is empty. An id that is no number, as
  // x12, becomes 0. Nothing is sorted.
  const std::string path = dir.Write("TermText.ini",
                                     "String = 3,before header\r\n"
                                     "[STRING]\r\n"
                                     "String = 12000,abc\r\n"
                                     "String = 12001, abc\r\n"
                                     "String = 12002\r\n"
                                     "String = 5,a,b\n"
                                     "Foo = 7,y\n"
                                     "a,b = 5,x\n"
                                     "; comment\n"
                                     "\n"
                                     "String = -4,\xA4\xA4\xB0\xEA;=\\n\n"
                                     "String = x12,bad id\n"
                                     "[STRING]\n"
                                     "String = 9,after\n");
  older::SIniFile file;
  ASSERT_EQ(file.LoadTextTable(path), 1);
  EXPECT_EQ(file.path, path);
  const std::vector<Entry> expected = {
      {3, "before header"}, {12000, "abc"}, {12001, " abc"}, {12002, ""},
      {5, "a,b"},           {7, "y"},       {5, ""},         {-4, "\xA4\xA4\xB0\xEA;=\\n"},
      {0, "bad id"},        {9, "after"},
  };
  EXPECT_EQ(Entries(file), expected);
}

// A text ends at its line's LF, less a CR right before it; the last line may lack both.
TEST_F(TextTableFile, TextsEndAtTheLineBreak) {
  const std::string path = dir.Write("TermText.ini",
                                     "[STRING]\r\n"
                                     "String = 1,\r\n"
                                     "String = 2,a\rb\r\n"
                                     "String = 3,\n"
                                     "String = 4,\r\r\n"
                                     "String = 5,last\r");
  older::SIniFile file;
  ASSERT_EQ(file.LoadTextTable(path), 1);
  // Entry 4 ends in CR CR LF and loses only the second CR. Entry 5 has no LF, so its CR belongs to
  // the text.
  const std::vector<Entry> expected = {{1, ""}, {2, "a\rb"}, {3, ""}, {4, "\r"}, {5, "last\r"}};
  EXPECT_EQ(Entries(file), expected);
}

TEST_F(TextTableFile, OtherSectionStopsKeepingEntriesAndPath) {
  const std::string path = dir.Write("t.ini", "[STRING]\nString = 1,a\n[string]\nString = 2,b\n");
  older::SIniFile file;
  // Set beforehand to show that a load that stops early leaves the path alone. Section names are
  // case-sensitive, so [string] ends the table after entry 1.
  file.path = "previous";
  EXPECT_EQ(file.LoadTextTable(path), 0);
  EXPECT_EQ(Entries(file), (std::vector<Entry>{{1, "a"}}));
  EXPECT_EQ(file.path, "previous");
}

// What reading `lines` one by one gives: the entries up to a section other than the table's, and
// whether the whole table was read.
std::pair<std::vector<Entry>, int> ReadLineByLine(const std::vector<std::string>& lines) {
  older::SIniFile parser;
  std::vector<Entry> entries;
  for (const std::string& line : lines) {
    // The result says what the line was: 2 for a key line, 1 for a section header. The parts are
    // left in the parser's own key, value and section, so they are taken before the next line is
    // parsed.
    const int kind = parser.ParseTextLine(line);
    if (kind == 2) entries.push_back({platform::AtoI(parser.key), parser.value});
    if (kind == 1 && parser.section != "STRING") return {entries, 0};
  }
  return {entries, 1};
}

TEST_F(TextTableFile, LargeTableReadsAsLineByLine) {
  const std::vector<std::string> lines = testsupport::LargeTextTableLines(130000);
  const size_t middle = testsupport::MiddleLine(lines);
  // A header on each line around the middle, where a reader in two pieces starts its second.
  for (const std::string header : {"[STRING]", "[OTHER]"}) {
    for (size_t at = middle - 2; at <= middle + 2; ++at) {
      // A fresh copy each time, so that exactly one line differs from the full table. [STRING]
      // only costs the entry it replaces, while [OTHER] must end the table there with result 0,
      // whichever side of the middle it is on.
      std::vector<std::string> variant = lines;
      variant[at] = header;
      const std::string path = dir.Write("TermText.ini", testsupport::JoinLines(variant));
      older::SIniFile file;
      const auto [expected, result] = ReadLineByLine(variant);
      ASSERT_EQ(file.LoadTextTable(path), result) << header << " at " << at;
      ASSERT_EQ(Entries(file), expected) << header << " at " << at;
      EXPECT_EQ(file.path, result ? path : "") << header << " at " << at;
    }
  }
}

TEST_F(TextTableFile, AppendsToEntriesAlreadyThere) {
  const std::string path = dir.Write("t.ini", "[STRING]\nString = 2,b\n");
  older::SIniFile file;
  file.texts.AddTail(new older::SString{1, "a"});
  // Loading does not clear the list first; a caller who wants the file's entries alone must empty
  // it before.
  EXPECT_EQ(file.LoadTextTable(path), 1);
  EXPECT_EQ(file.texts.GetCount(), 2);
}

TEST_F(TextTableFile, MissingFileCountsAsEmptyTableAtThatPath) {
  older::SIniFile file;
  EXPECT_EQ(file.LoadTextTable(dir.File("none.ini")), 1);
  EXPECT_EQ(file.texts.GetCount(), 0);
  EXPECT_EQ(file.path, dir.File("none.ini"));
}

TEST_F(TextTableFile, ReadErrorDeletesAllEntries) {
  older::SIniFile file;
  file.texts.AddTail(new older::SString{1, "a"});
  // On Linux this file opens, but reading at its start fails because address 0 is not mapped. That
  // separates a read error, which returns 0 and drops even the earlier entries, from a missing
  // file, which returns 1.
  EXPECT_EQ(file.LoadTextTable("/proc/self/mem"), 0);
  EXPECT_EQ(file.texts.GetCount(), 0);
}

TEST_F(TextTableFile, WritesEntriesAndReadsThemBack) {
  older::SIniFile file;
  // The texts hold a leading blank and each sign the format uses. Only the first comma after the
  // id separates, so the later ones come back as text.
  const std::vector<Entry> entries = {{std::numeric_limits<int32_t>::min(), "min"},
                                      {-1, " blank,comma;semi=eq"},
                                      {0, ""},
                                      {12000, "\xA4\xA4\xB0\xEA"},
                                      {std::numeric_limits<int32_t>::max(), "a\\nb"}};
  for (const Entry& e : entries) file.texts.AddTail(new older::SString{e.id, e.text});
  file.SaveTextTable(dir.File("out.ini"));
  const std::string saved = ReadBytes(dir.File("out.ini"));
  EXPECT_EQ(saved,
            "[STRING]\r\nString = -2147483648,min\r\nString = -1, blank,comma;semi=eq\r\n"
            "String = 0,\r\nString = 12000,\xA4\xA4\xB0\xEA\r\nString = 2147483647,a\\nb\r\n");
  older::SIniFile again;
  ASSERT_EQ(again.LoadTextTable(dir.File("out.ini")), 1);
  EXPECT_EQ(Entries(again), entries);
  // Saving without a path after a load must leave the same bytes in out.ini.
  again.SaveTextTable();
  EXPECT_EQ(ReadBytes(dir.File("out.ini")), saved);
}

TEST_F(TextTableFile, EmptyTableIsTheHeaderAlone) {
  older::SIniFile file;
  file.SaveTextTable(dir.File("e.ini"));
  EXPECT_EQ(ReadBytes(dir.File("e.ini")), "[STRING]\r\n");
}

TEST_F(TextTableFile, FailedSaveThrowsAndKeepsTheOldFile) {
  const std::string path = dir.Write("t.ini", "[STRING]\r\nString = 1,old\r\n");
  older::SIniFile file;
  ASSERT_EQ(file.LoadTextTable(path), 1);
  file.SetText(2, "new");
  // Two ways to fail: the target is a folder, or its parent is a regular file. Neither may touch
  // t.ini or leave a further file in the folder, which the entry count of 1 checks.
  EXPECT_THROW(file.SaveTextTable(dir.path()), platform::FileError);
  EXPECT_THROW(file.SaveTextTable(dir.File("t.ini/x")), platform::FileError);
  EXPECT_EQ(ReadBytes(path), "[STRING]\r\nString = 1,old\r\n");
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 1u);
}

}  // namespace

// Entries a reader never reached are saved, found and edited from the loaded bytes, beside
// entries made by reaching or editing them, also when the file changes on disk meanwhile.
TEST_F(TextTableFile, EntriesReachedOrNotReadEditAndSaveAlike) {
  const std::string path = dir.Write("t.ini",
                                     "[STRING]\r\n"
                                     "String = -2147483648,min\r\n"
                                     "String =+5,plus\r\n"
                                     "String = \t6,tab\r\n"
                                     "S\xA4\x3D = 7,lead byte before the =\r\n"
                                     "a,b = 8,x\r\n"
                                     "String = 20 ,blank\r\n"
                                     "String = 30,\xA4\x2C,\r\n"
                                     "String = 40,\r\n"
                                     "String = 12345678901,saturates\r\n"
                                     "String = 2147483650,too\r\n");
  older::SIniFile file;
  ASSERT_EQ(file.LoadTextTable(path), 1);
  // A sign, a tab or a blank around the number does not change the id. The 0x3D after lead byte
  // 0xA4 belongs to a two-byte character, so the = behind it separates. Both numbers above
  // 2147483647 are clamped to it, which gives two entries with one id.
  const std::vector<Entry> expected = {
      {std::numeric_limits<int32_t>::min(), "min"},
      {5, "plus"},
      {6, "tab"},
      {7, "lead byte before the ="},
      {8, ""},
      {20, "blank"},
      {30, "\xA4\x2C,"},
      {40, ""},
      {std::numeric_limits<int32_t>::max(), "saturates"},
      {std::numeric_limits<int32_t>::max(), "too"},
  };
  // Overwrites the file after the first load: file must go on from the bytes it read, while saved
  // sees the new content at the same path.
  dir.Write("t.ini", "[STRING]\r\nString = 1,other bytes\r\n");
  older::SIniFile saved;
  ASSERT_EQ(saved.LoadTextTable(path), 1);
  // Only the count is asked here, because Entries would reach every entry and the save below is
  // meant to cover entries that were not.
  EXPECT_EQ(file.texts.GetCount(), static_cast<int32_t>(expected.size()));
  EXPECT_EQ(file.GetText(30), "\xA4\x2C,");
  file.SaveTextTable(dir.File("copy.ini"));
  older::SIniFile copy;
  ASSERT_EQ(copy.LoadTextTable(dir.File("copy.ini")), 1);
  EXPECT_EQ(Entries(copy), expected);

  file.SetText(5, "five");
  file.SetText(41, "new");
  file.RemoveText(20);
  std::vector<Entry> edited = expected;
  edited[1].text = "five";
  // The erase takes out 20 at index 5 and moves 40 from index 7 to 6, so 41 then goes in at index
  // 7, ahead of the two largest ids.
  edited.erase(edited.begin() + 5);
  edited.insert(edited.begin() + 7, {41, "new"});
  file.SaveTextTable(dir.File("edited.ini"));
  older::SIniFile again;
  ASSERT_EQ(again.LoadTextTable(dir.File("edited.ini")), 1);
  EXPECT_EQ(Entries(again), edited);
  // Read only after the save, again so as not to reach the entries beforehand.
  EXPECT_EQ(Entries(file), edited);
  EXPECT_EQ(Entries(saved), (std::vector<Entry>{{1, "other bytes"}}));
}
