#include <gtest/gtest.h>

#include <string>

#include "newer/data/SIniData.h"
#include "support/TempDir.h"

namespace newer {
namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;

// Section bodies of every shape: lines written unchanged with CR LF and with LF ends, blanks and
// tabs to be settled, comments, a key of blanks, a Big5 character whose second byte is "[", an
// unrecognised line, no line end at all.
constexpr const char* kShapes[] = {
    "Count = 12\r\nCount = 12\t;x\r\n;x\r\n   = 5\r\nName = \xA4\xA4;\xA4\xE5\r\n\r\n",
    "A=1\nB = x\t\nC = y\t\t;c\nD = 1;2;3\n\xA4\x5B = v\n",
    "no delimiter\r\n\r\n\r\n",
    "",
    "Last = 1",
};
constexpr size_t kShapeCount = sizeof kShapes / sizeof kShapes[0];

// What a save writes after the header for a section of `shape` alone: made into entries and
// given a new first value, or as loaded.
std::string SavedAlone(const TempDir& dir, size_t shape, bool made) {
  const std::string file = dir.Write("alone.ini", std::string("[S]\r\n") + kShapes[shape]);
  SIniData alone;
  EXPECT_EQ(alone.Load(file), 1);
  if (made) {
    SItem* section = alone.sections.ItemAt(0);
    if (section->entries.GetCount() > 0) section->entries.ItemAt(0)->value = "new";
  }
  alone.Save();
  return ReadBytes(file).substr(5);
}

// A data file large enough to be formatted in blocks on several threads is written as its
// sections would be written each alone, in order, with made and unmade sections mixed.
TEST(BlockedSave, ALargeDataFileIsWrittenAsEachOfItsSectionsAlone) {
  TempDir dir;
  std::string bodies[kShapeCount][2];
  for (size_t shape = 0; shape < kShapeCount; ++shape)
    for (const bool made : {false, true}) bodies[shape][made] = SavedAlone(dir, shape, made);
  constexpr size_t kSections = 60000;
  std::string text;
  std::string expected;
  for (size_t s = 0; s < kSections; ++s) {
    const std::string header = "[S" + std::to_string(s) + "]";
    // The last shape has no line end, so it can only close the file.
    const size_t shape = s + 1 == kSections ? kShapeCount - 1 : s % (kShapeCount - 1);
    text += header + "\r\n" + kShapes[shape];
    expected += header + "\r\n" + bodies[shape][s % 3 == 0];
  }
  const std::string path = dir.Write("d.ini", text);
  SIniData data;
  ASSERT_EQ(data.Load(path), 1);
  ASSERT_EQ(data.sections.GetCount(), static_cast<int32_t>(kSections));
  for (size_t s = 0; s < kSections; s += 3) {
    SItem* section = data.sections.ItemAt(static_cast<int32_t>(s));
    if (section->entries.GetCount() > 0) section->entries.ItemAt(0)->value = "new";
  }
  data.Save();
  EXPECT_TRUE(ReadBytes(path) == expected);
}

// A large text table is written entry by entry in order, after its header, with the empty line
// that ends it.
TEST(BlockedSave, ALargeTextTableIsWrittenEntryByEntry) {
  TempDir dir;
  constexpr int32_t kEntries = 120000;
  std::string text = "[STRING]\r\n";
  std::string expected = "[STRING]\r\n";
  for (int32_t i = 0; i < kEntries; ++i) {
    const int32_t id = i % 7 == 0 ? -i : i;
    const std::string value = i % 5 == 0 ? std::string("\xA4\x5B") : "t" + std::to_string(i);
    const std::string comment = i % 3 == 0 ? ";c" + std::to_string(i) : "";
    text += (i % 2 ? "String=" : "String = ") + std::to_string(id) + "," + value + comment + "\n";
    expected += "String = " + std::to_string(id) + "," + value + comment + "\r\n";
  }
  expected += "\r\n";
  const std::string path = dir.Write("text.ini", text);
  SIniData table;
  ASSERT_EQ(table.LoadTextTable(path, 1), 1);
  table.SaveTextTable();
  EXPECT_TRUE(ReadBytes(path) == expected);
}

}  // namespace
}  // namespace newer
