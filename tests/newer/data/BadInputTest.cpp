/*
 * Exercises SIniData on paths that cannot be opened, on malformed bytes and on very long lines.
 * Tests write their input into a TempDir, load it, and then compare fields of the model or the
 * bytes of a save. Load and LoadTextTable return 1 for a file that was read and 0 for one that was
 * refused, so that result is checked before the contents.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "newer/data/SIniData.h"
#include "support/TempDir.h"

namespace newer {
namespace {

using namespace std::string_literals;
using testsupport::ReadBytes;
using testsupport::TempDir;

// The standard fixes the sequence mt19937 gives for a seed, so a failing case meets the same bytes
// on the next run. One draw is narrowed to one byte, and zero bytes can occur.
std::string Garbage(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

TEST(BadInput, UnopenableFilesAreRefusedAndLeaveTheModel) {
  TempDir dir;
  SIniData data;
  ASSERT_EQ(data.Load(dir.Write("good.ini", "[1]\nA = 1\n")), 1);
  std::filesystem::create_directory(dir.File("folder"));
  for (const std::string& path : {dir.File("missing.ini"), dir.File("folder"), std::string()}) {
    EXPECT_EQ(data.Load(path), 0) << path;
    EXPECT_EQ(data.LoadTextTable(path, 0), 0) << path;
    EXPECT_EQ(data.LoadTextTable(path, 1), 0) << path;
  }
  // Nine refused calls, three for each of three paths, must not have cleared the section loaded
  // first.
  EXPECT_EQ(data.CellText(0, "A", 0, 0), "1");
}

TEST(BadInput, OddFilesReadWithoutLosingWhatTheyHold) {
  TempDir dir;
  struct Case {
    std::string name, bytes;
  } cases[] = {
      {"empty", ""},
      {"cr only", "[1]\rA = 1\rB = 2\r"},
      {"nul bytes", "[1]\nA = 1\0 2\n\0\0\n[\0]\n"s},
      {"lead byte at line end", "[1\xA4]\nA = \xA4\n"},
      {"garbage", Garbage(1 << 16, 1)},
      {"garbage text table", "[STRING]\n" + Garbage(1 << 16, 2)},
  };
  for (const Case& c : cases) {
    const std::string file = dir.Write("f.ini", c.bytes);
    SIniData data;
    ASSERT_EQ(data.Load(file), 1) << c.name;
    const int32_t rows = data.ResetRows();
    // Garbage has no expected cells, so the results are dropped and the calls need only return.
    // The step samples rows 0, 97, 194 and so on.
    for (int32_t row = 0; row < rows; row += 97) {
      data.RowName(row);
      data.CellText(row, "A", 1, 0);
      data.CellText(row, "", 0, 1);
    }
    // What the writer produced from any input reads back to the same bytes.
    data.Save(dir.File("out.ini"));
    // The first save may settle blanks and line ends, so its output is compared with that of a
    // second save, not with the input.
    SIniData back;
    ASSERT_EQ(back.Load(dir.File("out.ini")), 1) << c.name;
    back.Save(dir.File("again.ini"));
    EXPECT_EQ(ReadBytes(dir.File("out.ini")), ReadBytes(dir.File("again.ini"))) << c.name;
    back.ConvertToSimplified();
    back.ConvertToTraditional();
    back.Save(dir.File("converted.ini"));
  }
}

TEST(BadInput, HugeLinesAndNulBytesSurviveIntact) {
  TempDir dir;
  const std::string huge(50u << 20, 'v');
  SIniData data;
  // The s suffix keeps the whole literal; as a plain C string it would end at the NUL after "B =
  // a". The value of A is 50 * 1,048,576 = 52,428,800 bytes.
  ASSERT_EQ(data.Load(dir.Write("f.ini", "[1]\nA = " + huge + "\t;c\nB = a\0b\n\0"s)), 1);
  EXPECT_EQ(data.CellText(0, "A", 0, 0), huge);
  EXPECT_EQ(data.sections.ItemAt(0)->entries.ItemAt(0)->comment, "c");
  EXPECT_EQ(data.CellText(0, "B", 0, 1), "a\0b"s);
  data.Save();
  SIniData back;
  ASSERT_EQ(back.Load(data.path), 1);
  EXPECT_EQ(back.CellText(0, "A", 0, 0), huge);

  SIniData table;
  ASSERT_EQ(table.Load(dir.Write("t.ini", "[STRING]\nString = 1," + huge + ";n\n")), 1);
  // In a text table, field 4 is the value and field 5 the comment.
  EXPECT_EQ(table.GetField(1, "", 4), huge);
  table.Save();
  SIniData tableBack;
  ASSERT_EQ(tableBack.LoadTextTable(table.path, 1), 1);
  EXPECT_EQ(tableBack.GetField(1, "", 4), huge);
  EXPECT_EQ(tableBack.GetField(1, "", 5), "n");
}

TEST(BadInput, CarriageReturnsAloneDoNotEndLines) {
  TempDir dir;
  SIniData cr;
  ASSERT_EQ(cr.Load(dir.Write("cr.ini", "[1]\rA = 1\r")), 1);
  // Without line feeds the file is one line: a header whose name ends at "]".
  EXPECT_EQ(cr.RowName(0), "1");
  EXPECT_EQ(cr.sections.ItemAt(0)->entries.GetCount(), 0);
}

}  // namespace
}  // namespace newer
