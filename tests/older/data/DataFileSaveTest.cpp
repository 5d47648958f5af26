/*
 * Checks the bytes SIniFile::Save leaves on disk and the state of the folder when a save fails.
 * Most tests build a model in memory with Table and AddRecord, save it into the fixture's
 * temporary folder and compare raw bytes. The round trip test loads its model from a file instead,
 * so it first needs a settings file that gives the column count. The failure tests look at the old
 * file and the folder afterwards, because a failed save has to leave both as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "DataFixture.h"
#include "older/data/SIniFile.h"
#include "platform/FileError.h"
#include "support/WriteRefused.h"

namespace {

using testsupport::ReadBytes;

class DataFileSave : public oldertest::DataFixture {
 protected:
  // A model of `count` columns with the given records of (key, value, comment) slots.
  static older::SIniFile Table(int32_t count) {
    older::SIniFile file;
    file.columnCount = count;
    return file;
  }
  static void AddRecord(older::SIniFile& file, const std::string& name,
                        const std::vector<std::array<std::string, 3>>& slots) {
    // The item gets as many slots as the model has columns, so columnCount must be set before this
    // call. The loop below writes by index without a check, so `slots` may be shorter than that
    // but not longer; slots it does not reach stay empty.
    auto* item = new older::SItem(file.columnCount);
    item->name = name;
    for (size_t i = 0; i < slots.size(); ++i) {
      item->keys[i] = slots[i][0];
      item->values[i] = slots[i][1];
      item->comments[i] = slots[i][2];
    }
    file.records.AddTail(item);
  }
};

TEST_F(DataFileSave, NoRecordsGiveAnEmptyFile) {
  older::SIniFile file = Table(3);
  file.Save(dir.File("e.ini"));
  EXPECT_EQ(ReadBytes(dir.File("e.ini")), "");
}

TEST_F(DataFileSave, WritesSlotsWithOneBlankAroundDelimiters) {
  older::SIniFile file = Table(4);
  // A slot with an empty key is not written, so "lost" and "gone" must be missing from the output,
  // as must the unfilled fourth slot.
  AddRecord(file, "A", {{"ID", "1", ""}, {"Name", "x", "c"}, {"", "lost", "gone"}});
  // In Big5 the byte 0xA5 takes the "]" after it as its second byte, so the saved header needs
  // another "]" to close it.
  AddRecord(file, "\xA5]", {{"k", "", ""}});
  file.Save(dir.File("a.ini"));
  EXPECT_EQ(ReadBytes(dir.File("a.ini")),
            "[A]\r\nID = 1\r\nName = x ;c\r\n\r\n[\xA5]]\r\nk = \r\n\r\n");
}

TEST_F(DataFileSave, SavedFileReadsBackAndSavesIdentically) {
  WriteSettings("[r.ini]\r\nCount=3\r\n");
  const std::string original =
      "[A]\r\nID=1 ;first\r\nName =\xA4\xA4\xB0\xEA\r\n;dropped\r\n[\xA5]]\r\nID  =  2\r\n"
      "Text= a,b=c \r\n";
  const std::string path = dir.Write("r.ini", original);
  older::SIniFile file = Model();
  ASSERT_EQ(file.Load(path), 1);
  // Without an argument Save writes back to the path that was loaded.
  file.Save();
  const std::string saved = ReadBytes(path);
  // Reading takes one blank off each side of a part and writing puts one back around "=". So "ID
  // =  2" is held as "ID " and " 2" and comes out unchanged, while "Text= a,b=c " gains one blank
  // and loses another.
  EXPECT_EQ(saved,
            "[A]\r\nID = 1 ;first\r\nName = \xA4\xA4\xB0\xEA\r\n\r\n[\xA5]]\r\nID  =  2\r\n"
            "Text = a,b=c\r\n\r\n");
  older::SIniFile again = Model();
  ASSERT_EQ(again.Load(path), 1);
  ASSERT_EQ(again.records.GetCount(), file.records.GetCount());
  for (int32_t r = 0; r < file.records.GetCount(); ++r) {
    EXPECT_EQ(again.records.GetAt(r)->name, file.records.GetAt(r)->name);
    EXPECT_EQ(again.records.GetAt(r)->keys, file.records.GetAt(r)->keys);
    EXPECT_EQ(again.records.GetAt(r)->values, file.records.GetAt(r)->values);
    EXPECT_EQ(again.records.GetAt(r)->comments, file.records.GetAt(r)->comments);
  }
  again.Save();
  EXPECT_EQ(ReadBytes(path), saved);
}

TEST_F(DataFileSave, ReadOnlyTargetIsReplaced) {
  const std::string path = dir.Write("ro.ini", "old");
  ::chmod(path.c_str(), 0444);
  older::SIniFile file = Table(1);
  AddRecord(file, "A", {{"k", "v", ""}});
  file.Save(path);
  EXPECT_EQ(ReadBytes(path), "[A]\r\nk = v\r\n\r\n");
}

TEST_F(DataFileSave, FailedSaveThrowsAndLeavesTheFolderAlone) {
  older::SIniFile file = Table(1);
  AddRecord(file, "A", {{"k", "v", ""}});
  std::filesystem::create_directory(dir.File("folder"));
  dir.Write("plain", "x");
  for (const std::string& target :
       {dir.File("folder"), dir.File("missing/t.ini"), dir.File("plain/t.ini"), std::string()}) {
    SCOPED_TRACE(target);
    EXPECT_THROW(file.Save(target), platform::FileError);
  }
  // The two entries are "folder" and "plain"; a temporary file left by a failed save would raise
  // the count.
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 2u);
  EXPECT_EQ(ReadBytes(dir.File("plain")), "x");
}

TEST_F(DataFileSave, WriteErrorKeepsTheOldFileByteForByte) {
  const std::string old = "[Old]\r\nk = v\r\n\r\n";
  const std::string path = dir.Write("d.ini", old);
  older::SIniFile file = Table(1);
  // Each record takes 29 bytes, so this save needs 29,000 bytes where the old file has 16.
  for (int i = 0; i < 1000; ++i) AddRecord(file, "A", {{"key", "value", "comment"}});
  testsupport::ExpectWriteRefusedAtSizeLimit(path, [&] { file.Save(path); });
  EXPECT_EQ(ReadBytes(path), old);
}

}  // namespace
