/*
 * Runs the tool's export command and compares the table it prints or writes with exact text. A
 * column's heading is its caption from the settings, or its key name where there is none, and a
 * category number shows as a name where the text table has one. The large-file test has no fixed
 * text: it builds the expected table in process, cell by cell, through ShownCellByCell. Other
 * tests make sure that exporting leaves the settings and linked files alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameFixtures.h"
#include "ToolRun.h"
#include "tools/gameini/DelimitedText.h"
#include "tools/gameini/TableOpener.h"

namespace gameinitest {
namespace {

using testsupport::TempDir;

// One run of the command: the options are added to a common argument list, and the expected text
// is the whole standard output.
struct ExportCase {
  const char* name;
  std::vector<std::string> options;
  std::string expected;
};

// A CITY value n is looked up as text 12000 + n: city 1 finds 12001 and shows 长安, while city 3
// finds no 12003 and shows as 3. With --ids no lookup is made. The tab and quotes in S1's note
// make it a quoted field in TSV and CSV, and JSON gives every cell as a string, numbers included.
TEST(Export, OlderEditionShowsCaptionsNamesAndSimplifiedTextAsTheGridDoes) {
  const TempDir dir;
  const OlderGame game(dir);
  const std::vector<ExportCase> cases = {
      {"tsv",
       {},
       "section\t编号\t名称\t城市\tNote\n"
       "S1\t1\t张飞\t长安\t\"x\t\"\"y\"\",z\"\n"
       "S2\t2\t关羽\t3\t干\n"},
      {"ids",
       {"--ids"},
       "section\t编号\t名称\t城市\tNote\n"
       "S1\t1\t张飞\t1\t\"x\t\"\"y\"\",z\"\n"
       "S2\t2\t关羽\t3\t干\n"},
      {"csv",
       {"--format", "csv"},
       "section,编号,名称,城市,Note\n"
       "S1,1,张飞,长安,\"x\t\"\"y\"\",z\"\n"
       "S2,2,关羽,3,干\n"},
      {"json",
       {"--format", "json"},
       "{\"columns\":[\"section\",\"编号\",\"名称\",\"城市\",\"Note\"],\n"
       "\"rows\":[\n"
       "[\"S1\",\"1\",\"张飞\",\"长安\",\"x\\t\\\"y\\\",z\"],\n"
       "[\"S2\",\"2\",\"关羽\",\"3\",\"干\"]]}\n"},
  };
  for (const ExportCase& test : cases) {
    std::vector<std::string> args = {"export", game.data, "--settings", game.settings};
    args.insert(args.end(), test.options.begin(), test.options.end());
    const ToolResult result = RunTool(args, dir);
    EXPECT_EQ(result.status, 0) << test.name << result.err;
    EXPECT_EQ(result.out, test.expected) << test.name;
  }
  // Checked once after all runs: none of the exports may have written to the settings.
  EXPECT_EQ(testsupport::ReadBytes(game.settings), OlderGame::kSettings);
}

TEST(Export, NewerEditionShowsTheViewsCaptionsAndNames) {
  const TempDir dir;
  const NewerGame game(dir);
  const ToolResult result = RunTool({"export", game.data, "--settings", game.settings}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  // The quotes in G2's name force a quoted field with doubled quotes; its comma alone would not do
  // so in tab-separated text. City 0 has no name in the table and stays 0.
  EXPECT_EQ(result.out,
            "section\t编号\t姓名\t所在\n"
            "G1\t1\t张飞\t洛阳\n"
            "G2\t2\t\"干,\"\"q\"\"\"\t0\n");
}

TEST(Export, WithoutATextTableCategoryColumnsShowTheirNumbers) {
  const TempDir dir;
  const NewerGame game(dir);
  // These settings name no text table and describe City alone, so ID and Name keep their key names
  // as headings and city 2 stays a number. They hold no Language entry either, and the name is
  // still read as Big5.
  const std::string settings = dir.Write("Alone.ini",
                                         "[PelkIni]\r\n"
                                         "TermText=NULL\r\n"
                                         "[General.ini]\r\n"
                                         "City=\xcb\xf9\xd4\xda,80,CITY\r\n");
  const ToolResult result =
      RunTool({"export", game.data, "--settings", settings, "--edition", "newer"}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "section\tID\tName\t所在\n"
            "G1\t1\t张飞\t2\n"
            "G2\t2\t\"干,\"\"q\"\"\"\t0\n");
}

TEST(Export, TheTextTableOptionAndTheOutputFileAreUsed) {
  const TempDir dir;
  const OlderGame game(dir);
  // This table gives 12001 the name 洛阳, so S1's city 1 shows as 洛阳 only if the option wins over
  // the table named in the settings.
  const std::string other = dir.Write("Other.ini", TextTable({{12001, "\xac\xa5\xb6\xa7"}}));
  const std::string output = dir.File("out.csv");
  const ToolResult result = RunTool(
      {"export", game.data, "--settings", game.settings, "--text-table", other, "-o", output}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  // No --format is given, yet the file holds commas, so the format follows the .csv ending of the
  // output name.
  EXPECT_EQ(testsupport::ReadBytes(output),
            "section,编号,名称,城市,Note\n"
            "S1,1,张飞,洛阳,\"x\t\"\"y\"\",z\"\n"
            "S2,2,关羽,3,干\n");
}

TEST(Export, AnIdTheTextTableLacksShowsEachCellsOwnValue) {
  const TempDir dir;
  const OlderGame game(dir);
  // The cells 3 and 03 are the same number, for which there is no name, and each must show its own
  // spelling. The cell 01 counts as 1 and does get its name. The records have no Note key, which
  // leaves the last field empty.
  const std::string data =
      dir.Write("Soldier.ini", DataFile({{"S1", {{"ID", "1"}, {"Name", "a"}, {"City", "3"}}},
                                         {"S2", {{"ID", "2"}, {"Name", "b"}, {"City", "03"}}},
                                         {"S3", {{"ID", "3"}, {"Name", "c"}, {"City", "01"}}}}));
  const ToolResult result = RunTool({"export", data, "--settings", game.settings}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "section\t编号\t名称\t城市\tNote\n"
            "S1\t1\ta\t3\t\n"
            "S2\t2\tb\t03\t\n"
            "S3\t3\tc\t长安\t\n");
}

// The export as the grid shows the file cell by cell.
std::string ShownCellByCell(const std::string& data, const std::string& settings, bool names) {
  // Goes through the library in this process rather than through the tool, one record at a time,
  // so that it can serve as the reference for the tool's output. Passing false for names matches
  // --ids.
  const auto table = gameini::OpenGameTable(data, gameini::SetupOptions{"", settings, ""});
  const gameini::DelimitedText tsv('\t');
  std::string text;
  tsv.AppendRow(gameini::HeaderRow(*table), text);
  for (int32_t row = 0; row < table->RowCount(); ++row)
    tsv.AppendRow(gameini::RecordRow(*table, row, names), text);
  return text;
}

TEST(Export, AFileLargeEnoughForTheBatchConversionShowsEveryCellAsTheGridDoes) {
  // Names and notes of both code pages' kinds: plain, needing quotes, a phrase (乾隆 keeps 乾),
  // 干 (shown as 干), and bytes the code pages do not define or cut short.
  const std::vector<std::string> texts = {
      "\xb1\x69\xad\xb8",  "\xc3\xf6\xa6\xd0", "\xb0\xae\xb6\xa9", "\xb0\xae\xc0\xea", "\xa4\x7a",
      "x\t\"\xaa\xf8\",z", "\x80\xb1\x69",     "\xb1\x69\xa4",     "\xa4\x30\xa4\x7f", "plain",
      "\xc0\x59\xbe\x76",  "\xff\xfe\xfe"};
  // Holds spellings of the same number (1 and 01, 3 and 03), numbers without a name, and cells
  // that are empty, not a number or negative.
  const std::vector<std::string> cities = {"1", "01", "2", "3", "03", "0", "", "x", "-1"};
  std::vector<Record> records;
  for (size_t i = 0; i < 9000; ++i) {
    Record& record = records.emplace_back();
    // Every 997th section name, starting with the first, ends in two bytes outside ASCII, so
    // section names need converting too.
    record.section = "S" + std::to_string(i) + (i % 997 == 0 ? "\xb1\x69" : "");
    record.keys = {{"ID", std::to_string(i)},
                   {"Name", texts[i % texts.size()]},
                   {"City", cities[i % cities.size()]}};
    // Every fifth record has no Note at all. For the others, i / 3 makes the notes move more
    // slowly than the names: record 7 pairs name 7 with note 2.
    if (i % 5 != 0) record.keys.emplace_back("Note", texts[(i / 3) % texts.size()]);
  }
  const std::string data = DataFile(records);
  // The same bytes are read as Big5 with flag 0 and as GBK with flag 1.
  for (const char* edition : {"0", "1"}) {
    const TempDir dir;
    const OlderGame game(dir);
    const std::string settings = dir.Write(
        "OrvoIni.ini",
        std::string(OlderGame::kSettings)
            .replace(std::string(OlderGame::kSettings).find("=0"), 2, std::string("=") + edition));
    const std::string file = dir.Write("Soldier.ini", data);
    for (const bool names : {true, false}) {
      std::vector<std::string> args = {"export", file, "--settings", settings};
      if (!names) args.push_back("--ids");
      const ToolResult result = RunTool(args, dir);
      EXPECT_EQ(result.status, 0) << result.err;
      // Compared inside EXPECT_TRUE, so a mismatch prints the short message below and not two
      // texts of 9000 records.
      EXPECT_TRUE(result.out == ShownCellByCell(file, settings, names))
          << "edition flag " << edition << (names ? ", names" : ", ids");
    }
  }
}

// Both ends of the link are checked: the file it points to keeps its content, and the link itself
// is not replaced by a regular file.
TEST(Export, AnOutputFileThatIsASymbolicLinkIsRefusedNotFollowed) {
  const TempDir dir;
  const OlderGame game(dir);
  const std::string elsewhere = dir.Write("elsewhere.csv", "kept");
  const std::string output = dir.File("out.csv");
  std::filesystem::create_symlink(elsewhere, output);
  const ToolResult result =
      RunTool({"export", game.data, "--settings", game.settings, "-o", output}, dir);
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.err.find("symbolic link"), std::string::npos) << result.err;
  EXPECT_EQ(testsupport::ReadBytes(elsewhere), "kept");
  EXPECT_TRUE(std::filesystem::is_symlink(output));
}

TEST(Export, AnOlderFileWithoutDescriptionIsReadWithoutChangingTheSettings) {
  const TempDir dir;
  // There is no [Thing.ini] section here, so the headings x and y can come only from the keys of
  // the data file. The final check makes sure that no description made up for the export is saved
  // into the settings.
  const std::string settings = dir.Write("OrvoIni.ini", "[OrvoEdit]\r\n");
  const std::string data = dir.Write("Thing.ini",
                                     "[A]\r\nx=1\r\ny=2\r\n"
                                     "[B]\r\nx=3\r\ny=4\r\n"
                                     "[C]\r\nx=5\r\ny=6\r\n");
  const ToolResult result = RunTool({"export", data, "--settings", settings}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "section\tx\ty\nA\t1\t2\nB\t3\t4\nC\t5\t6\n");
  EXPECT_EQ(testsupport::ReadBytes(settings), "[OrvoEdit]\r\n");
}

TEST(Export, AnOlderFileThatDoesNotFitItsDescriptionIsRefused) {
  const TempDir dir;
  const OlderGame game(dir);
  // The description has Count=4 and this record has five keys. The tool must stop with status 2
  // and name the file instead of exporting a guess.
  const std::string data = dir.Write("Soldier.ini", "[S1]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\ne=5\r\n");
  const ToolResult result = RunTool({"export", data, "--settings", game.settings}, dir);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("gameini: " + data + ": cannot be read as a data file"),
            std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace gameinitest
