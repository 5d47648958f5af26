#include <gtest/gtest.h>

#include <filesystem>

#include "GameFixtures.h"
#include "ToolRun.h"

namespace gameinitest {
namespace {

using testsupport::TempDir;

struct ExportCase {
  const char* name;
  std::vector<std::string> options;
  std::string expected;
};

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
  EXPECT_EQ(testsupport::ReadBytes(game.settings), OlderGame::kSettings);
}

TEST(Export, NewerEditionShowsTheViewsCaptionsAndNames) {
  const TempDir dir;
  const NewerGame game(dir);
  const ToolResult result = RunTool({"export", game.data, "--settings", game.settings}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "section\t编号\t姓名\t所在\n"
            "G1\t1\t张飞\t洛阳\n"
            "G2\t2\t\"干,\"\"q\"\"\"\t0\n");
}

TEST(Export, WithoutATextTableCategoryColumnsShowTheirNumbers) {
  const TempDir dir;
  const NewerGame game(dir);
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
  const std::string other = dir.Write("Other.ini",
                                      "[STRING]\r\n"
                                      "String = 12001,\xac\xa5\xb6\xa7\r\n");
  const std::string output = dir.File("out.csv");
  const ToolResult result = RunTool(
      {"export", game.data, "--settings", game.settings, "--text-table", other, "-o", output}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(testsupport::ReadBytes(output),
            "section,编号,名称,城市,Note\n"
            "S1,1,张飞,洛阳,\"x\t\"\"y\"\",z\"\n"
            "S2,2,关羽,3,干\n");
}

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
  const std::string data = dir.Write("Soldier.ini", "[S1]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\ne=5\r\n");
  const ToolResult result = RunTool({"export", data, "--settings", game.settings}, dir);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("gameini: " + data + ": cannot be read as a data file"),
            std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace gameinitest
