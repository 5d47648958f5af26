/*
 * Exercises the command line of the tool as a whole: which stream the text goes to, which status
 * comes back and how the edition is chosen. Each test starts the tool through RunTool in a
 * temporary folder and examines status, standard output and standard error separately. Where a
 * command needs real input, the fixtures provide a game of the older or newer edition. Failures
 * are expected to give status 2 with a message on standard error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameFixtures.h"
#include "ToolRun.h"

namespace gameinitest {
namespace {

using testsupport::TempDir;

// Help is accepted alone and after a command, in its long and short form, even though the
// command's file arguments are absent.
TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
  const TempDir dir;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"export", "--help"}, {"import", "-h"}}) {
    const ToolResult result = RunTool(args, dir);
    EXPECT_EQ(result.status, 0) << args[0];
    EXPECT_NE(result.out.find("Usage: gameini"), std::string::npos) << args[0];
    EXPECT_EQ(result.err, "") << args[0];
  }
  const ToolResult version = RunTool({"--version"}, dir);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("gameini ", 0), 0u);
}

TEST(CommandLine, UsageErrorsAreReportedOnStandardErrorWithStatusTwo) {
  const TempDir dir;
  const OlderGame game(dir);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Building this list also writes other.ini, whose name and content do not tell the edition; that
  // case must therefore ask for the option.
  const std::vector<Case> cases = {
      {{}, "Usage: gameini"},
      {{"frobnicate"}, "gameini: unknown command \"frobnicate\""},
      {{"export", "--bogus", game.data}, "gameini: unknown option --bogus"},
      {{"export", game.data, "--format"}, "gameini: option --format needs a value"},
      {{"export", game.data, "--format", "xml", "--settings", game.settings},
       "--format must be tsv, csv or json"},
      {{"export", game.data, "--edition", "middle"}, "--edition must be older or newer"},
      {{"export"}, "export takes one FILE"},
      {{"import", game.data}, "import takes FILE and TABLE"},
      {{"export", dir.File("missing.ini"), "--settings", game.settings},
       "gameini: " + dir.File("missing.ini") + ": No such file or directory"},
      {{"export", game.data, "--settings", game.settings, "--text-table", dir.File("none.ini")},
       "gameini: " + dir.File("none.ini") + ": No such file or directory"},
      {{"export", game.textTable, "--settings", game.settings}, "is a text table"},
      {{"export", game.data, "--settings", dir.Write("other.ini", "[x]\r\na=1\r\n")},
       "give --edition older or --edition newer"},
  };
  for (const Case& test : cases) {
    const ToolResult result = RunTool(test.args, dir);
    // An empty argument list has no first element to use as a label.
    const std::string label = test.args.empty() ? "(none)" : test.args[0];
    EXPECT_EQ(result.status, 2) << label << " " << test.message;
    // Looks for a part of the message only, while standard output must stay completely empty.
    EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << label;
  }
}

TEST(CommandLine, WithoutOptionsTheEditionIsTheOneWhoseSettingsDescribeTheFile) {
  const TempDir dir;
  const OlderGame older(dir);
  const NewerGame newer(dir);
  // Builds a per-user configuration folder holding the settings of both programs, so the tool has
  // to decide between them from the data file alone.
  const std::string config = dir.path() + "/config";
  std::filesystem::create_directories(config + "/orvoini");
  std::filesystem::create_directories(config + "/pelkini");
  std::filesystem::copy_file(older.settings, config + "/orvoini/OrvoIni.ini");
  std::filesystem::copy_file(newer.settings, config + "/pelkini/Pelkini.ini");
  // The settings name their text tables relative to themselves.
  std::filesystem::copy_file(older.textTable, config + "/orvoini/TermText.ini");
  // The copies lie beside their settings; otherwise the relative names would lead nowhere and the
  // city names could not be looked up.
  std::filesystem::copy_file(newer.textTable, config + "/pelkini/Term.ini");
  const std::string environment = "XDG_CONFIG_HOME=" + Quoted(config);
  const ToolResult olderExport = RunTool({"export", older.data}, dir, environment);
  EXPECT_EQ(olderExport.status, 0) << olderExport.err;
  // Only the header line is compared: it carries the column captions from the older settings,
  // which shows that the older edition was chosen.
  EXPECT_EQ(olderExport.out.substr(0, olderExport.out.find('\n')),
            "section\t编号\t名称\t城市\tNote");
  const ToolResult newerExport = RunTool({"export", newer.data}, dir, environment);
  EXPECT_EQ(newerExport.status, 0) << newerExport.err;
  // The row shows the name of the city in place of its number, so the newer settings and their
  // text table were both used.
  EXPECT_NE(newerExport.out.find("G1\t1\t张飞\t洛阳\n"), std::string::npos) << newerExport.out;
  // Neither settings file has a section for Other.ini, so there is no edition to choose and the
  // export is refused.
  const ToolResult unknown =
      RunTool({"export", dir.Write("Other.ini", "[A]\r\nx = 1\r\n")}, dir, environment);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("no program's settings describe the file"), std::string::npos)
      << unknown.err;
}

TEST(CommandLine, AnUnclosedQuoteInTheTableIsReportedWithItsFileAndLine) {
  const TempDir dir;
  const OlderGame game(dir);
  const std::string table = dir.Write("t.tsv", "section\tx\nS1\t\"open\nS2\t2\n");
  const ToolResult result = RunTool({"import", game.data, table, "--settings", game.settings}, dir);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "gameini: " + table + ":2: a quoted field is not closed\n");
  // The failed import must leave the data file exactly as the fixture wrote it.
  EXPECT_EQ(testsupport::ReadBytes(game.data), OlderGame::kData);
}

}  // namespace
}  // namespace gameinitest
