#include <gtest/gtest.h>

#include <string>

#include "DataFixture.h"
#include "older/data/SIniFile.h"

namespace {

using testsupport::ReadBytes;

class BlockedSave : public oldertest::DataFixture {
 protected:
  // Record bodies of every shape: blanks around parts, a key of one blank, comments, lines that
  // are no key line, a Big5 character whose second byte is "=", LF and CR LF ends, none at all.
  static constexpr const char* kShapes[] = {
      "ID = 1 ;one\r\n; note\r\nName=\xA4\xA4\xB0\xEA\r\n\r\n",
      "  = blank key\nother line\n\xA4=not a key\nText = a ; b ; c \n",
      "ID=3\r\n",
      "",
      "A = 1\r\nB = 2\r\nC = \xA4\x5B\r\n",
  };
  static constexpr size_t kShapeCount = sizeof kShapes / sizeof kShapes[0];

  // What a save writes after the header for a record of `shape`, read into slots or not, when it
  // is the file's only record.
  std::string SavedAlone(size_t shape, bool read) {
    const std::string file = dir.Write("alone.ini", std::string("[R]\r\n") + kShapes[shape]);
    WriteSettings("[alone.ini]\r\nCount=3\r\n");
    older::SIniFile alone = Model();
    EXPECT_EQ(alone.Load(file), 1);
    if (read) alone.records.GetAt(0);
    alone.Save();
    return ReadBytes(file).substr(5);
  }
};

// A table large enough to be formatted in blocks on several threads is written as its records
// would be written each alone, in order, with read and unread records mixed.
TEST_F(BlockedSave, ALargeTableIsWrittenAsEachOfItsRecordsAlone) {
  std::string bodies[kShapeCount][2];
  for (size_t shape = 0; shape < kShapeCount; ++shape)
    for (const bool read : {false, true}) bodies[shape][read] = SavedAlone(shape, read);
  constexpr size_t kRecords = 90000;
  std::string text;
  std::string expected;
  for (size_t r = 0; r < kRecords; ++r) {
    const std::string header = "[R" + std::to_string(r) + "]";
    text += header + "\r\n" + kShapes[r % kShapeCount];
    expected += header + "\r\n" + bodies[r % kShapeCount][r % 3 == 0];
  }
  WriteSettings("[t.ini]\r\nCount=3\r\n");
  const std::string path = dir.Write("t.ini", text);
  older::SIniFile file = Model();
  ASSERT_EQ(file.Load(path), 1);
  ASSERT_EQ(file.records.GetCount(), static_cast<int32_t>(kRecords));
  for (size_t r = 0; r < kRecords; r += 3) file.records.GetAt(static_cast<int32_t>(r));
  file.Save();
  EXPECT_TRUE(ReadBytes(path) == expected);
}

// A large text table, some entries set and the rest still the file's bytes, is written entry by
// entry in order.
TEST_F(BlockedSave, ALargeTextTableIsWrittenEntryByEntry) {
  constexpr int32_t kEntries = 120000;
  std::string text = "[STRING]\r\n";
  std::string expected = "[STRING]\r\n";
  for (int32_t i = 0; i < kEntries; ++i) {
    // Ids as the file may spell them: with a sign or leading zeros, and written back plain.
    const std::string spelt = (i % 7 == 0 ? "+" : i % 11 == 0 ? "0" : "") + std::to_string(i);
    const std::string value = i % 5 == 0 ? std::string("\xA4\x5B;x") : "t" + std::to_string(i);
    text += (i % 2 ? "String=" : "String = ") + spelt + "," + value + "\n";
    const std::string stored = i % 4 == 0 ? "set" + std::to_string(i) : value;
    expected += "String = " + std::to_string(i) + "," + stored + "\r\n";
  }
  const std::string path = dir.Write("text.ini", text);
  older::SIniFile table;
  ASSERT_EQ(table.LoadTextTable(path), 1);
  for (int32_t i = 0; i < kEntries; i += 4) table.SetText(i, "set" + std::to_string(i));
  table.SaveTextTable();
  EXPECT_TRUE(ReadBytes(path) == expected);
}

}  // namespace
