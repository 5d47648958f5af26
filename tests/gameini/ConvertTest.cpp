/*
 * Runs the tool's convert command on small games written to temporary folders and compares what it
 * leaves on disk with exact bytes. The fixtures write a Traditional game, RunTool gives back the
 * status and both output streams, and the tests then read data files, text table and settings
 * again. Those three must change together, because the settings say which code page the other
 * files are in. Status 0 stands for a complete conversion, 1 for one that stored a substitute
 * character and 2 for a refused command.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameFixtures.h"
#include "ToolRun.h"
#include "platform/PrivateProfile.h"

namespace gameinitest {
namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;

TEST(Convert, AnOlderGameBecomesTheSimplifiedEditionShowingTheSameAndTheOriginalStays) {
  const TempDir dir;
  const OlderGame game(dir);
  const TempDir target;
  const std::string out = target.path() + "/out";
  const ToolResult result = RunTool({"convert", dir.path(), "--to", "simplified", "-o", out}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  // The 2 files are Soldier.ini and TermText.ini; the settings are written to the output folder as
  // well but are not counted.
  EXPECT_EQ(result.out, "2 files converted to the Simplified edition\n");
  EXPECT_EQ(result.err, "");
  // Only the text bytes differ from the fixture: the name b1 69 ad b8 in Big5 becomes d5 c5 b7 c9
  // in GBK, while numbers, tab, quotes and line ends stay as they were.
  EXPECT_EQ(ReadBytes(out + "/Soldier.ini"),
            "[S1]\r\n"
            "ID = 1\r\n"
            "Name = \xd5\xc5\xb7\xc9\r\n"
            "City = 1\r\n"
            "Note = x\t\"y\",z\r\n"
            "\r\n"
            "[S2]\r\n"
            "ID = 2\r\n"
            "Name = \xb9\xd8\xd3\xf0\r\n"
            "City = 3\r\n"
            "Note = \xb8\xc9\r\n"
            "\r\n");
  EXPECT_EQ(ReadBytes(out + "/TermText.ini"),
            "[STRING]\r\n"
            "String = 12001,\xb3\xa4\xb0\xb2\r\n"
            "String = 12002,\xc2\xe5\xd1\xf4\r\n");
  // The fixture holds 0 under this key. If it stayed 0, the converted GBK bytes would be read as
  // Big5.
  EXPECT_EQ(platform::GetProfileString(out + "/OrvoIni.ini", "OrvoEdit",
                                       "\xbc\xf2\xcc\xe5\xd6\xd0\xce\xc4\xb0\xe6", ""),
            "1");
  EXPECT_EQ(ReadBytes(game.data), OlderGame::kData);
  EXPECT_EQ(ReadBytes(game.settings), OlderGame::kSettings);
  // The converted game shows what the original showed.
  const ToolResult before = RunTool({"export", game.data, "--settings", game.settings}, dir);
  // This run needs the settings of the output folder, whose flag matches the converted bytes, and
  // the data file keeps its name so that the [Soldier.ini] description still applies.
  const ToolResult after =
      RunTool({"export", out + "/Soldier.ini", "--settings", out + "/OrvoIni.ini"}, dir);
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.out, before.out);
}

TEST(Convert, BackToTraditionalTheBytesThatDidNotComeBackShow) {
  const TempDir dir;
  const OlderGame game(dir);
  const TempDir target;
  const std::string simplified = target.path() + "/s";
  const std::string traditional = target.path() + "/t";
  // Fatal on failure, because the second conversion takes this output folder as its input.
  ASSERT_EQ(RunTool({"convert", dir.path(), "--to", "simplified", "-o", simplified}, dir).status,
            0);
  const ToolResult back =
      RunTool({"convert", simplified, "--to", "traditional", "-o", traditional}, dir);
  EXPECT_EQ(back.status, 0) << back.err << back.out;
  EXPECT_EQ(ReadBytes(traditional + "/TermText.ini"), OlderGame::kTextTable);
  // Big5 干 shows as 干, and 干 alone converts to 幹: the one character that did not come back.
  EXPECT_EQ(ReadBytes(traditional + "/Soldier.ini"),
            std::string(OlderGame::kData)
                .replace(std::string(OlderGame::kData).rfind("\xa4\x7a"), 2, "\xb7\x46"));
}

TEST(Convert, ANewerGameInPlaceBothWaysSetsLanguageAndListsWhatCouldNotBeConverted) {
  const TempDir dir;
  const NewerGame game(dir);
  // Written over the fixture's settings under the same name, so game.settings now names this
  // longer file. Extra.ini starts with Language 0 while the other two files have 1, which gives a
  // game of mixed editions.
  dir.Write("Pelkini.ini", std::string(NewerGame::kSettings) + "[Extra.ini]\r\nLanguage=0\r\n");
  // GBK 喆, which Big5 lacks.
  dir.Write("Extra.ini", "[E1]\r\nA = \x86\xb4\r\n\r\n");
  const ToolResult simplified =
      RunTool({"convert", dir.path(), "--to", "simplified", "--in-place"}, dir);
  EXPECT_EQ(simplified.status, 0) << simplified.err << simplified.out;
  // The count is 3 although only General.ini and Term.ini needed new bytes: the file copied as it
  // is counts too.
  EXPECT_EQ(simplified.out, dir.File("Extra.ini") +
                                ": already Simplified (Language), copied as it is\n"
                                "3 files converted to the Simplified edition\n");
  EXPECT_EQ(ReadBytes(dir.File("General.ini")),
            "[G1]\r\n"
            "ID = 1\r\n"
            "Name = \xd5\xc5\xb7\xc9\r\n"
            "City = 2\r\n"
            "\r\n"
            "[G2]\r\n"
            "ID = 2\r\n"
            "Name = \xb8\xc9,\"q\"\r\n"
            "City = 0\r\n"
            "\r\n");
  // This edition keeps a Language entry for each file, so each one has to go from 1 to 0 with its
  // file.
  EXPECT_EQ(platform::GetProfileString(game.settings, "General.ini", "Language", ""), "0");
  EXPECT_EQ(platform::GetProfileString(game.settings, "Term.ini", "Language", ""), "0");

  const ToolResult traditional =
      RunTool({"convert", dir.path(), "--to", "traditional", "--in-place"}, dir);
  // Status 1 does not mean that nothing was written: all three files are converted, and the one
  // character without a Big5 form is stored as "?".
  EXPECT_EQ(traditional.status, 1) << traditional.err;
  EXPECT_EQ(traditional.out, dir.File("Extra.ini") +
                                 ": record E1, column \"A\": 喆 (U+5586) has no Big5 form: "
                                 "stored as \"?\"\n"
                                 "3 files converted to the Traditional edition; 1 character could "
                                 "not be converted\n");
  EXPECT_EQ(ReadBytes(dir.File("Extra.ini")), "[E1]\r\nA = ?\r\n\r\n");
  EXPECT_EQ(ReadBytes(game.textTable), NewerGame::kTextTable);
  // Extra.ini, the file that began at 0, is now marked Traditional like the others, even though
  // one of its characters was replaced.
  EXPECT_EQ(platform::GetProfileString(game.settings, "Extra.ini", "Language", ""), "1");
}

// Each case must end with status 2 and leave all three game files byte for byte as they were. One
// game serves all cases, which works only because no refused command changes it.
TEST(Convert, RefusalsChangeNothing) {
  const TempDir dir;
  const OlderGame game(dir);
  const TempDir target;
  struct {
    std::vector<std::string> args;
    // A part of the error text, looked for anywhere in the error output.
    std::string message;
  } cases[] = {
      {{"convert", dir.path(), "--to", "traditional", "--in-place"},
       "the settings already say the Traditional edition"},
      {{"convert", dir.path(), "--to", "simplified"}, "give either -o OUT_DIR or --in-place"},
      {{"convert", dir.path(), "--to", "simplified", "--in-place", "-o", target.path()},
       "give either -o OUT_DIR or --in-place"},
      {{"convert", dir.path(), "--to", "latin", "--in-place"},
       "--to must be simplified or traditional"},
      {{"convert", dir.path(), "--to", "simplified", "-o", dir.path()}, "OUT_DIR is GAME_DIR"},
  };
  for (const auto& test : cases) {
    const ToolResult result = RunTool(test.args, dir);
    EXPECT_EQ(result.status, 2) << test.message;
    EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
    EXPECT_EQ(ReadBytes(game.data), OlderGame::kData);
    EXPECT_EQ(ReadBytes(game.settings), OlderGame::kSettings);
    EXPECT_EQ(ReadBytes(game.textTable), OlderGame::kTextTable);
  }
}

}  // namespace
}  // namespace gameinitest
