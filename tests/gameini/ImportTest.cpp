/*
 * Exports a data file, edits the table as text, imports it and compares the data file with exact
 * bytes. Import matches records by their place, lists each cell that differs from the file and
 * stores names as their numbers. It writes only if every value fits: status 1 means that some
 * value did not and 2 that the table does not have the shape of the export, and in both cases the
 * file keeps its bytes. The tables are UTF-8, the data files Big5.
 */
#include <gtest/gtest.h>

#include "GameFixtures.h"
#include "ToolRun.h"

namespace gameinitest {
namespace {

using testsupport::TempDir;

// Changes the first match only and works on its own copy of the text. A missing pattern fails the
// test, so a case whose pattern no longer occurs in the export cannot pass as an edit that changed
// nothing.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // EXPECT_NE records the failure but goes on, and replace would throw if it were given npos as a
  // position.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The paths of one game's files, with the fixture's constant that the data file must still equal
// after the import.
struct Game {
  std::string data, settings;
  const char* bytes;
};

TEST(Import, AnUneditedExportLeavesEitherEditionsFileByteForByte) {
  const TempDir dir;
  const OlderGame older(dir);
  const NewerGame newer(dir);
  // Two editions, two formats and two ways of showing categories make eight round trips. Both
  // games fit in one folder because their file names differ.
  for (const Game& game : {Game{older.data, older.settings, OlderGame::kData},
                           Game{newer.data, newer.settings, NewerGame::kData}}) {
    for (const char* format : {"tsv", "csv"}) {
      for (bool ids : {false, true}) {
        // Neither command gets a --format, so the ending of the table's name has to settle it for
        // writing and for reading.
        const std::string table = dir.File(std::string("table.") + format);
        std::vector<std::string> args = {"export",      game.data, "--settings",
                                         game.settings, "-o",      table};
        if (ids) args.push_back("--ids");
        // Fatal on failure, as the import would otherwise read a table left by the round before,
        // or none.
        ASSERT_EQ(RunTool(args, dir).status, 0);
        // The import is not told whether the table was made with --ids: a category cell may hold a
        // name or a number, and both must lead back to the stored value.
        const ToolResult result =
            RunTool({"import", game.data, table, "--settings", game.settings}, dir);
        EXPECT_EQ(result.status, 0) << format << ids << result.err;
        EXPECT_EQ(result.out, "0 cells changed\n") << format << ids;
        EXPECT_EQ(testsupport::ReadBytes(game.data), game.bytes) << format << ids;
      }
    }
  }
}

// The from and to texts belong to the exported table, fileFrom and fileTo to the data file. The
// listed text leaves out the closing count, which a dry run words differently.
struct EditCase {
  const char* name;
  std::string from;  // a line of the export
  std::string to;    // as edited
  std::string listed;
  std::string fileFrom;  // the file's bytes that change
  std::string fileTo;
};

// A category cell takes a name, a number or 无, which is stored as 0. The number typed as " +7 " is
// stored as 7, although the listing repeats it as typed. In the last case only the second
// character of the name changes, and the bytes of the first stay.
TEST(Import, OlderEditionEditsAreStoredAsTheGridStoresThemAndEveryOtherByteStays) {
  const std::vector<EditCase> cases = {
      {"name to id", "S1\t1\t张飞\t长安", "S1\t1\t张飞\t洛阳",
       "record S1, column \"城市\": 长安 -> 洛阳\n", "City = 1\r\nNote = x",
       "City = 2\r\nNote = x"},
      {"number", "S1\t1\t张飞\t长安", "S1\t1\t张飞\t2", "record S1, column \"城市\": 长安 -> 2\n",
       "City = 1\r\nNote = x", "City = 2\r\nNote = x"},
      {"none", "S1\t1\t张飞\t长安", "S1\t1\t张飞\t无", "record S1, column \"城市\": 长安 -> 无\n",
       "City = 1\r\nNote = x", "City = 0\r\nNote = x"},
      {"integer", "S2\t2\t关羽", "S2\t +7 \t关羽", "record S2, column \"编号\": 2 ->  +7 \n",
       "ID = 2", "ID = 7"},
      {"text keeps what was not typed", "S1\t1\t张飞", "S1\t1\t张苞",
       "record S1, column \"名称\": 张飞 -> 张苞\n", "Name = \xb1\x69\xad\xb8",
       "Name = \xb1\x69\xad\x63"},
  };
  for (const EditCase& test : cases) {
    const TempDir dir;
    const OlderGame game(dir);
    const std::string exported =
        RunTool({"export", game.data, "--settings", game.settings}, dir).out;
    const std::string table = dir.Write("t.tsv", Replaced(exported, test.from, test.to));
    // The dry run comes first and on the same file: it must list the same change with "would
    // change" and leave the bytes alone, or the real import after it would find nothing to do.
    const ToolResult dry =
        RunTool({"import", game.data, table, "--settings", game.settings, "--dry-run"}, dir);
    EXPECT_EQ(dry.status, 0) << test.name << dry.err;
    EXPECT_EQ(dry.out, test.listed + "1 cell would change\n") << test.name;
    EXPECT_EQ(testsupport::ReadBytes(game.data), OlderGame::kData) << test.name;
    const ToolResult result =
        RunTool({"import", game.data, table, "--settings", game.settings}, dir);
    EXPECT_EQ(result.status, 0) << test.name << result.err;
    EXPECT_EQ(result.out, test.listed + "1 cell changed\n") << test.name;
    // The expected file is the fixture with one replacement, so any other byte that the import
    // touched shows up as a difference.
    EXPECT_EQ(testsupport::ReadBytes(game.data),
              Replaced(OlderGame::kData, test.fileFrom, test.fileTo))
        << test.name;
  }
}

TEST(Import, NewerEditionNamesAndTextsAreStoredAndQuotedFieldsComeBack) {
  const TempDir dir;
  const NewerGame game(dir);
  const std::string exported =
      RunTool({"export", game.data, "--settings", game.settings, "--format", "csv"}, dir).out;
  // Two cells of G1 are edited in one line. G2's quoted name goes through unedited and must not
  // count as changed, which is why the total is 2.
  std::string edited = Replaced(exported, "G1,1,张飞,洛阳", "G1,1,张苞,长安");
  const std::string table = dir.Write("t.csv", edited);
  const ToolResult result = RunTool({"import", game.data, table, "--settings", game.settings}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "record G1, column \"姓名\": 张飞 -> 张苞\n"
            "record G1, column \"所在\": 洛阳 -> 长安\n"
            "2 cells changed\n");
  // The name 长安 is stored as 1, the number behind text 12001 of the CITY category.
  EXPECT_EQ(
      testsupport::ReadBytes(game.data),
      Replaced(Replaced(NewerGame::kData, "Name = \xb1\x69\xad\xb8", "Name = \xb1\x69\xad\x63"),
               "City = 2", "City = 1"));
}

struct MisfitCase {
  const char* name;
  std::string from;
  std::string to;
  std::string reported;
};

// The cases cover single cells, a record whose section name is not the one the file has in that
// place, and a line with fewer fields than the header.
TEST(Import, AValueThatDoesNotFitChangesNothingAndIsReportedWithLineRecordAndColumn) {
  const std::vector<MisfitCase> cases = {
      {"not a number", "S2\t2\t", "S2\tabc\t",
       ":3: record S2, column \"编号\": \"abc\" is not a whole number\n"},
      {"unknown name", "S1\t1\t张飞\t长安", "S1\t1\t张飞\t成都",
       ":2: record S1, column \"城市\": \"成都\" is neither a number nor a name the text table "
       "holds for the column's category\n"},
      {"trailing blank", "S1\t1\t张飞", "S1\t1\t张飞 ",
       ":2: record S1, column \"名称\": a value cannot end in a blank"},
      {"semicolon", "S1\t1\t张飞", "S1\t1\t张;飞",
       ":2: record S1, column \"名称\": a value cannot hold \";\""},
      {"no GBK form", "S1\t1\t张飞", "S1\t1\t张\xf0\x9f\x98\x80",
       ":2: record S1, column \"名称\": \"\xf0\x9f\x98\x80\" has no GBK form\n"},
      {"record moved", "S2\t2", "S9\t2", ":3: record S9: the file has record S2 in this place\n"},
      {"field missing", "S2\t2\t关羽\t3\t干", "S2\t2\t关羽\t3",
       ":3: record S2: has 4 fields, the header 5\n"},
  };
  for (const MisfitCase& test : cases) {
    const TempDir dir;
    const OlderGame game(dir);
    const std::string exported =
        RunTool({"export", game.data, "--settings", game.settings}, dir).out;
    // A second, valid edit on the other row must not be written either.
    std::string edited = Replaced(exported, test.from, test.to);
    // rfind with position 0 asks whether the text starts with S1. The valid edit then goes to the
    // other record: a misfit in S1 is paired with S2's ID becoming 5, and the other way round.
    edited = test.from.rfind("S1", 0) == 0 ? Replaced(edited, "S2\t2", "S2\t5")
                                           : Replaced(edited, "S1\t1", "S1\t5");
    const std::string table = dir.Write("t.tsv", edited);
    const ToolResult result =
        RunTool({"import", game.data, table, "--settings", game.settings}, dir);
    EXPECT_EQ(result.status, 1) << test.name;
    EXPECT_NE(result.err.find(table + test.reported), std::string::npos) << test.name << "\n"
                                                                         << result.err;
    // The count stays at 1 because the valid edit is not a misfit, and the empty output checked
    // next shows that it is not listed as a change either.
    EXPECT_NE(result.err.find("nothing imported: 1 value does not fit"), std::string::npos)
        << test.name;
    EXPECT_EQ(result.out, "") << test.name;
    EXPECT_EQ(testsupport::ReadBytes(game.data), OlderGame::kData) << test.name;
  }
}

// These tables fail as a whole, with status 2 instead of the 1 given for single values. The first
// has the key name ID where the export has a caption, the second has one record for a file of two,
// and the third is empty.
TEST(Import, AShapeThatIsNotTheExportsIsRefusedBeforeAnyCell) {
  const TempDir dir;
  const OlderGame game(dir);
  const struct {
    std::string table;
    std::string reported;
  } cases[] = {
      {"section\tID\n", ":1: the header does not match the columns of "},
      {"section\t编号\t名称\t城市\tNote\nS1\t1\t张飞\t长安\tx\n", ": has 1 records, "},
      {"", ":1: no header row"},
  };
  for (const auto& test : cases) {
    const std::string table = dir.Write("t.tsv", test.table);
    const ToolResult result =
        RunTool({"import", game.data, table, "--settings", game.settings}, dir);
    EXPECT_EQ(result.status, 2) << test.table;
    EXPECT_NE(result.err.find(table + test.reported), std::string::npos) << result.err;
    EXPECT_EQ(testsupport::ReadBytes(game.data), OlderGame::kData);
  }
}

TEST(Import, ANewerValueWithABlankIsRefusedAsItsReaderWouldDropTheBlank) {
  const TempDir dir;
  const NewerGame game(dir);
  // Only the blank inside G1's name differs from a plain export of this game, so it is the one
  // value that can be refused.
  const std::string table = dir.Write("t.tsv",
                                      "section\t编号\t姓名\t所在\n"
                                      "G1\t1\t张 飞\t洛阳\n"
                                      "G2\t2\t\"干,\"\"q\"\"\"\t0\n");
  const ToolResult result = RunTool({"import", game.data, table, "--settings", game.settings}, dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find(":2: record G1, column \"姓名\": a value of this edition cannot hold a "
                            "blank"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(testsupport::ReadBytes(game.data), NewerGame::kData);
}

TEST(Import, ANameSeveralIdsShareMustBeGivenAsANumber) {
  const TempDir dir;
  const NewerGame game(dir);
  // Takes the place of the fixture's text table under the name the settings give. Texts 12001 and
  // 12003 are now the same, so 长安 could mean city 1 or city 3.
  dir.Write("Term.ini", TextTable({{12001, "\xaa\xf8\xa6\x77"}, {12003, "\xaa\xf8\xa6\x77"}}));
  const std::string table = dir.Write("t.tsv",
                                      "section\t编号\t姓名\t所在\n"
                                      "G1\t1\t张飞\t长安\n"
                                      "G2\t2\t\"干,\"\"q\"\"\"\t0\n");
  const ToolResult result = RunTool({"import", game.data, table, "--settings", game.settings}, dir);
  EXPECT_EQ(result.status, 1);
  // The message lists the numbers as a cell would hold them, 1 and 3, not the text ids 12001 and
  // 12003, so either can be typed into the table as it stands.
  EXPECT_NE(result.err.find(":2: record G1, column \"所在\": \"长安\" names several values (1, 3): "
                            "give the number"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(testsupport::ReadBytes(game.data), NewerGame::kData);
}

}  // namespace
}  // namespace gameinitest
