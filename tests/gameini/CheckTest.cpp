/*
 * Runs the check command of the tool on small game folders in temporary directories and compares
 * its exit status and output with exact texts. Status 0 stands for no findings, 1 for findings and
 * 2 for a folder that could not be checked. The fixtures write a settings file, a data file and a
 * text table, and the older one already holds one finding: city 3 has no text. A test therefore
 * either supplies text 12003 or counts that finding in its expectation.
 */
#include <gtest/gtest.h>

#include "GameFixtures.h"
#include "ToolRun.h"
#include "support/FileOpenCounter.h"

namespace gameinitest {
namespace {

using testsupport::TempDir;

// The text table is written after the fixture is built, because it replaces the one the fixture
// made. The three files counted for each folder are the settings, the data file and the text
// table.
TEST(Check, CleanGamesOfBothEditionsGiveStatusZero) {
  const TempDir older;
  const OlderGame olderGame(older);
  // The older fixture's city 3 has no name: give it one.
  older.Write("TermText.ini", std::string(OlderGame::kTextTable) + "String = 12003,x\r\n");
  const TempDir newer;
  const NewerGame newerGame(newer);
  for (const std::string& folder : {older.path(), newer.path()}) {
    const ToolResult result = RunTool({"check", folder}, older);
    EXPECT_EQ(result.status, 0) << folder << result.out << result.err;
    EXPECT_EQ(result.out, "0 findings in 3 files\n");
  }
}

// One altered file and the finding it must cause. The reported text begins with the file name
// relative to the game folder, followed by a colon; the test relies on that form to build the full
// path and to cut the name out again.
struct CheckCase {
  const char* name;
  std::string file;
  std::string bytes;
  std::string reported;
};

// Each case gets a fresh game, has one file replaced and is checked twice, as text and as JSON.
// Only the expected finding is searched for, so others may appear beside it.
TEST(Check, EachKindOfTroubleIsFoundWithItsFileAndLine) {
  const std::string goodText = OlderGame::kTextTable + std::string("String = 12003,x\r\n");
  // One byte more than the 259 that the programs read, the shortest value that is reported as cut.
  const std::string longValue(260, 'x');
  const std::vector<CheckCase> cases = {
      {"missing id", "TermText.ini", OlderGame::kTextTable,
       "Soldier.ini:7: record S2, column \"城市\": value 3 stands for text id 12003, which the "
       "text table lacks [missing-id]\n"},
      {"text ids out of order", "TermText.ini",
       TextTable({{12002, "a"}, {12001, "b"}, {12003, "c"}}),
       "TermText.ini:3: text id 12001 follows 12002: the lookup needs ids in ascending order "
       "[text-id-order]\n"},
      {"text id repeated", "TermText.ini", goodText + "String = 12003,again\r\n",
       "TermText.ini:5: text id 12003 is repeated [text-id-repeated]\n"},
      {"more keys than columns", "Soldier.ini",
       std::string(OlderGame::kData) + "[S3]\r\na = 1\r\nb = 2\r\nc = 3\r\nd = 4\r\ne = 5\r\n",
       "Soldier.ini:18: record S3 has more key lines than its 4 columns [too-many-keys]\n"},
      {"invalid Big5", "Extra.ini",
       "[E]\r\na = 1\r\nb = \xa4 \r\n[F]\r\na = 1\r\nb = 2\r\n[G]\r\na = 1\r\nb = 2\r\n",
       "Extra.ini:3: holds bytes that are not Big5 characters [invalid-bytes]\n"},
      {"mixed line ends", "Extra.ini",
       "[E]\r\na = 1\r\nb = 2\n[F]\r\na = 1\r\nb = 2\r\n[G]\r\na = 1\r\nb = 2\r\n",
       "Extra.ini:3: mixes line ends: 8 CR LF and 1 LF; the first LF line is here "
       "[mixed-line-ends]\n"},
      {"byte order mark", "Extra.ini", "\xEF\xBB\xBF[E]\r\na = 1\r\n",
       "Extra.ini:1: starts with a UTF-8 byte order mark"},
      {"value cut", "OrvoIni.ini", std::string(OlderGame::kSettings) + "5=" + longValue + "\r\n",
       "OrvoIni.ini:12: the value of 5 in [Soldier.ini] is 260 bytes: the programs read only the "
       "first 259 [value-cut]\n"},
  };
  for (const CheckCase& test : cases) {
    const TempDir dir;
    const OlderGame game(dir);
    // Text 12003 is supplied in all cases but the one about its absence. The order matters: a case
    // that brings its own text table overwrites this one in the next step.
    if (test.name != std::string("missing id")) dir.Write("TermText.ini", goodText);
    dir.Write(test.file, test.bytes);
    for (bool json : {false, true}) {
      std::vector<std::string> args = {"check", dir.path()};
      if (json) args.push_back("--json");
      const ToolResult result = RunTool(args, dir);
      EXPECT_EQ(result.status, 1) << test.name << result.err;
      if (!json) {
        // The folder is put in front of the whole expected text, which works because that text
        // starts with the file name.
        EXPECT_NE(result.out.find(dir.File(test.reported)), std::string::npos) << test.name << "\n"
                                                                               << result.out;
      } else {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(result.out.rfind("{\"files\":", 0), 0u) << result.out;
        // Keeps what precedes the first colon: "Soldier.ini:7: record S2" gives "Soldier.ini".
        const std::string file = test.reported.substr(0, test.reported.find(':'));
        EXPECT_NE(result.out.find("\"file\":\"" + dir.File(file) + "\""), std::string::npos)
            << test.name << result.out;
      }
    }
    // Checking must leave the data file alone, so it still holds the fixture's bytes, or those of
    // the case if the case replaced it.
    EXPECT_EQ(testsupport::ReadBytes(game.data),
              test.file == "Soldier.ini" ? test.bytes : OlderGame::kData);
  }
}

// Counts how often the text table is opened for a game with one data file, then for the same game
// with three. Equal counts show that the table is not read again for each data file.
TEST(Check, EveryDataFileIsCheckedAgainstTheTextTableReadOnceForTheGame) {
  struct {
    const char* edition;
    std::string settingsName, description, caption, ownFindings;
  } cases[] = {
      {"older", "OrvoIni.ini",
       "Count=3\r\n1=\xb1\xe0\xba\xc5\r\n2=\xc3\xfb\xb3\xc6\r\n3=\xb3\xc7\xca\xd0,CITY\r\n", "城市",
       "Soldier.ini:7: record S2, column \"城市\": value 3 stands for text id 12003, which the "
       "text table lacks [missing-id]\n"},
      {"newer", "Pelkini.ini",
       "Language=1\r\nID=\xb1\xe0\xba\xc5,60\r\nName=\xd0\xd5\xc3\xfb,80\r\n"
       "City=\xcb\xf9\xd4\xda,80,CITY\r\n",
       "所在", ""},
  };
  for (const auto& test : cases) {
    const TempDir dir;
    std::string settings, textTable;
    if (test.edition == std::string("older")) {
      const OlderGame game(dir);
      settings = game.settings;
      textTable = game.textTable;
    } else {
      const NewerGame game(dir);
      settings = game.settings;
      textTable = game.textTable;
    }
    // The counter is created before the tool starts and read after it ends, so it covers exactly
    // one run.
    const auto opensOfTextTableByCheck = [&](std::string& out) {
      testsupport::FileOpenCounter counter(textTable);
      out = RunTool({"check", dir.path()}, dir).out;
      return counter.Opens();
    };
    std::string out;
    const int opensForOne = opensOfTextTableByCheck(out);
    // Two more data files, each with a city the text table lacks.
    std::string moreSettings = testsupport::ReadBytes(settings);
    std::string expected;
    // Each new file also needs its own section in the settings, which marks the city column as one
    // that refers to texts. City 9 becomes text id 12009, as city 3 becomes 12003.
    for (const char* name : {"Extra1.ini", "Extra2.ini"}) {
      moreSettings += std::string("[") + name + "]\r\n" + test.description;
      dir.Write(name, "[X1]\r\nID = 1\r\nName = a\r\nCity = 9\r\n");
      expected += dir.File(name) + ":1: record X1, column \"" + test.caption +
                  "\": value 9 stands for text id 12009, which the text table lacks [missing-id]\n";
    }
    dir.Write(test.settingsName, moreSettings);
    if (!test.ownFindings.empty()) expected += dir.File(test.ownFindings);
    // Two findings come from the new files; the older fixture adds its own third one. The five
    // files are the original three and these two.
    const size_t findings = test.ownFindings.empty() ? 2 : 3;
    expected += std::to_string(findings) + " findings in 5 files\n";

    const int opensForThree = opensOfTextTableByCheck(out);
    EXPECT_EQ(out, expected) << test.edition;
    // Without this, two counts of zero would pass the comparison below.
    EXPECT_GT(opensForOne, 0) << test.edition;
    EXPECT_EQ(opensForThree, opensForOne) << test.edition;
  }
}

// Compares the entire output, so field order, line breaks and the number of findings are fixed
// too. The finding is the one the older fixture has by itself.
TEST(Check, JsonNamesKindLineRecordAndColumn) {
  const TempDir dir;
  const OlderGame game(dir);
  const ToolResult result = RunTool({"check", dir.path(), "--json"}, dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out,
            "{\"files\":3,\"findings\":[\n{\"kind\":\"missing-id\",\"file\":\"" + game.data +
                "\",\"line\":7,\"record\":\"S2\",\"column\":\"城市\",\"message\":"
                "\"value 3 stands for text id 12003, which the text table lacks\"}]}\n");
}

// Covers a path that is a file, a folder with a data file but no settings, and a call without a
// folder. All must give 2, which keeps them distinct from the 1 that stands for findings.
TEST(Check, AFolderThatCannotBeCheckedGivesStatusTwo) {
  const TempDir dir;
  const OlderGame game(dir);
  const TempDir bare;
  bare.Write("A.ini", "[A]\r\nx = 1\r\n");
  struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"check", game.data}, ": is not a folder"},
      {{"check", bare.path()}, "holds no OrvoIni.ini or Pelkini.ini"},
      {{"check"}, "check takes one GAME_DIR"},
  };
  for (const auto& test : cases) {
    const ToolResult result = RunTool(test.args, dir);
    EXPECT_EQ(result.status, 2) << test.message;
    EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace gameinitest
