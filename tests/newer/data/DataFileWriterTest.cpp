/*
 * Checks the bytes that Save writes and what happens when it cannot write. Files are loaded from a
 * TempDir, saved over themselves or to another path, and then compared byte for byte or through a
 * second model that reads them back. Sections are written in the model's order, lines end in CR
 * LF, and an empty line closes a section.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "newer/data/SIniData.h"
#include "platform/FileError.h"
#include "support/TempDir.h"

namespace newer {
namespace {

using testsupport::EntryCount;
using testsupport::ReadBytes;
using testsupport::TempDir;

// The first save settles the layout: a key of several blanks becomes empty and is written as " =
// 5", and a comment that followed its value directly gets a tab before ";".
TEST(Save, WritesKeyLinesCommentsAndSectionEnds) {
  TempDir dir;
  const std::string file = dir.Write("d.ini",
                                     "[1]\n"
                                     "Count = 12\n"
                                     "Count = 12\t;x\n"
                                     ";x\n"
                                     "   = 5\n"
                                     "Name = \xA4\xA4;\xA4\xE5\n"
                                     "[Empty]\n");
  SIniData data;
  ASSERT_EQ(data.Load(file), 1);
  data.Save();
  const std::string written =
      "[1]\r\n"
      "Count = 12\r\n"
      "Count = 12\t;x\r\n"
      ";x\r\n"
      " = 5\r\n"
      "Name = \xA4\xA4\t;\xA4\xE5\r\n"
      "\r\n"
      "[Empty]\r\n"
      "\r\n";
  EXPECT_EQ(ReadBytes(file), written);
  // Whatever the writer produced reads back to the same model and the same bytes, save after save.
  for (int round = 0; round < 3; ++round) {
    SIniData back;
    ASSERT_EQ(back.Load(file), 1);
    back.Save();
    EXPECT_EQ(ReadBytes(file), written) << round;
  }
}

// "B = y\t\t;c" is read as the value "y\t", since one tab belongs to the comment. Writing adds
// that tab again, so the second read finds the same value. For C the value is 1 and the comment
// "2;3".
TEST(Save, ValuesWithTabsAndSemicolonsSettleAfterTheFirstRead) {
  TempDir dir;
  const std::string file = dir.Write("d.ini", "[1]\nA = x\t\nB = y\t\t;c\nC = 1;2;3\n");
  SIniData data;
  ASSERT_EQ(data.Load(file), 1);
  data.Save();
  SIniData back;
  ASSERT_EQ(back.Load(file), 1);
  for (int32_t i = 0; i < 3; ++i) {
    const SText* a = data.sections.ItemAt(0)->entries.ItemAt(i);
    const SText* b = back.sections.ItemAt(0)->entries.ItemAt(i);
    EXPECT_EQ(a->key, b->key);
    EXPECT_EQ(a->value, b->value);
    EXPECT_EQ(a->comment, b->comment);
  }
}

TEST(Save, SortByKeyChangesTheWrittenOrderAndSortRowsDoesNot) {
  TempDir dir;
  const std::string file = dir.Write("d.ini", "[a]\nID = 2\n[b]\nID = 1\n");
  SIniData data;
  ASSERT_EQ(data.Load(file), 1);
  // SortRows orders the rows for viewing and leaves the sections alone, so the file keeps [a]
  // before [b]. SortByKey moves the sections themselves.
  data.SortRows("ID", 0, false);
  data.Save();
  EXPECT_EQ(ReadBytes(file), "[a]\r\nID = 2\r\n\r\n[b]\r\nID = 1\r\n\r\n");
  data.SortByKey("ID");
  data.Save(dir.File("sorted.ini"));
  EXPECT_EQ(ReadBytes(dir.File("sorted.ini")), "[b]\r\nID = 1\r\n\r\n[a]\r\nID = 2\r\n\r\n");
  // Saving to a given path does not make it the model's own path.
  EXPECT_EQ(data.path, file);
}

TEST(Save, AFailedWriteRaisesAndLeavesTheTargetAlone) {
  TempDir dir;
  const std::string original = "[1]\nA = 1\n";
  const std::string file = dir.Write("d.ini", original);
  SIniData data;
  ASSERT_EQ(data.Load(file), 1);
  SIniData table;
  ASSERT_EQ(table.LoadTextTable(dir.Write("t.ini", "[STRING]\nString = 1,a\n"), 1), 1);
  std::filesystem::create_directory(dir.File("folder"));
  // Counted after the folder is made and before the first attempt, so a temporary file left behind
  // by a failed save would show as one entry more.
  const size_t entries = EntryCount(dir.path());
  // The targets fail in different ways: an existing folder, a parent folder that is missing, a
  // parent that is a file, and a name of 300 characters, longer than common file systems allow.
  for (const std::string& target : {dir.File("folder"), dir.File("missing/d.ini"),
                                    dir.File("d.ini/x"), dir.File(std::string(300, 'n'))}) {
    EXPECT_THROW(data.Save(target), platform::FileError) << target;
    EXPECT_THROW(table.SaveTextTable(target), platform::FileError) << target;
  }
  EXPECT_EQ(ReadBytes(file), original);
  EXPECT_EQ(EntryCount(dir.path()), entries);
}

}  // namespace
}  // namespace newer
