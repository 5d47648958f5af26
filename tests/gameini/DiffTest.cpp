/*
 * Runs the tool's diff command on pairs of data files and compares the listing with exact text,
 * then checks that export can serve as a text filter for Git. The settings supply the captions
 * and, through the text table, the names shown for category numbers. Status 1 means that
 * differences were listed and 0 that the files are the same.
 */
#include <gtest/gtest.h>

#include "GameFixtures.h"
#include "ToolRun.h"

namespace gameinitest {
namespace {

using testsupport::TempDir;

TEST(Diff, ShowsAddedAndRemovedRecordsAndChangedCellsByIdCaptionAndName) {
  const TempDir dir;
  const OlderGame game(dir);
  // Against the fixture, S1 gets another name and city, S2 is gone and S3 is new. S3 has no Note
  // key, so its line in the listing leaves that column out.
  const std::string changed = dir.Write(
      "changed.ini",
      DataFile(
          {{"S1",
            {{"ID", "1"}, {"Name", "\xb1\x69\xad\x63"}, {"City", "2"}, {"Note", "x\t\"y\",z"}}},
           {"S3", {{"ID", "3"}, {"Name", "\xb1\x69\xad\xb8"}, {"City", "1"}}}}));
  // The two listings differ only in the city column: 1 and 2 have names in the text table, while
  // S2's city 3 has none and shows as a number either way.
  struct {
    std::vector<std::string> options;
    std::string expected;
  } cases[] = {
      {{},
       "record S1, 名称: 张飞 -> 张苞\n"
       "record S1, 城市: 长安 -> 洛阳\n"
       "removed record S2: 编号=2, 名称=关羽, 城市=3, Note=干\n"
       "added record S3: 编号=3, 名称=张飞, 城市=长安\n"},
      {{"--ids"},
       "record S1, 名称: 张飞 -> 张苞\n"
       "record S1, 城市: 1 -> 2\n"
       "removed record S2: 编号=2, 名称=关羽, 城市=3, Note=干\n"
       "added record S3: 编号=3, 名称=张飞, 城市=1\n"},
  };
  for (const auto& test : cases) {
    // The description is looked up by file name and the settings have no section for changed.ini,
    // so --name says which one to use.
    std::vector<std::string> args = {"diff",        game.data, changed,      "--settings",
                                     game.settings, "--name",  "Soldier.ini"};
    args.insert(args.end(), test.options.begin(), test.options.end());
    const ToolResult result = RunTool(args, dir);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out, test.expected);
  }
  const ToolResult same = RunTool({"diff", game.data, game.data, "--settings", game.settings}, dir);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");
}

// All sections are called G, so records pair by position: the first pair is equal, the second
// differs in its city (2 to 1), and the third has no partner and counts as added.
TEST(Diff, NewerFilesCompareByCaptionAndRepeatedSectionNamesPairInOrder) {
  const TempDir dir;
  const NewerGame game(dir);
  const std::string before = dir.Write("a.ini", DataFile({{"G", {{"ID", "1"}, {"City", "1"}}},
                                                          {"G", {{"ID", "2"}, {"City", "2"}}}}));
  const std::string after = dir.Write("b.ini", DataFile({{"G", {{"ID", "1"}, {"City", "1"}}},
                                                         {"G", {{"ID", "2"}, {"City", "1"}}},
                                                         {"G", {{"ID", "3"}, {"City", "0"}}}}));
  const ToolResult result =
      RunTool({"diff", before, after, "--settings", game.settings, "--name", "General.ini"}, dir);
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.out,
            "record G #2, 所在: 洛阳 -> 长安\n"
            "added record G #3: 编号=3, 所在=0\n");
}

TEST(Export, AsAGitTextconvFilterUsesTheRealNameOfGitsTemporaryCopy) {
  const TempDir dir;
  const OlderGame game(dir);
  // Git puts a random prefix and an underscore before the real name, and --git-temp has to drop
  // them to find the [Soldier.ini] description.
  const std::string copy = dir.Write("a1B2c3_Soldier.ini", OlderGame::kData);
  const ToolResult result =
      RunTool({"export", "--git-temp", copy, "--settings", game.settings}, dir);
  EXPECT_EQ(result.status, 0) << result.err;
  // The header is enough to prove the lookup, as these captions come from the description and not
  // from the data file.
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "section\t编号\t名称\t城市\tNote");
}

}  // namespace
}  // namespace gameinitest
