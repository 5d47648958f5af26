#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "DataFixture.h"
#include "older/data/SIniFile.h"
#include "support/ShortLines.h"

namespace {

using testsupport::ReadBytes;

class DeferredRecord : public oldertest::DataFixture {
 protected:
  void SetUp() override {
    WriteSettings("[t.ini]\r\nCount=3\r\n");
    path = dir.Write("t.ini", kFile);
  }

  // Every line shape a record may hold: blanks around parts, a key of one blank, comments,
  // lines that are no key line, a Big5 character whose second byte is "=", more key lines than
  // columns after a failed one, LF and CR LF ends, and a last header without a line end.
  static constexpr const char* kFile =
      "k=before any header\r\n"
      "[A]\r\nID = 1 ;one\r\n; note\r\nName=\xA4\xA4\xB0\xEA\r\n\r\n"
      "[B]\n  = blank key\nother line\n\xA4=not a key\nText = a ; b ; c \n"
      "[C]\r\nID=3\r\n[D]";

  // The bytes saved from the file at `path` loaded with no record read, and with every record
  // read, with the column count set to `columns` (-1 keeps the loaded one).
  std::pair<std::string, std::string> SaveUnreadAndRead(int32_t columns = -1) {
    older::SIniFile unread = Model();
    EXPECT_EQ(unread.Load(path), 1);
    if (columns >= 0) unread.columnCount = columns;
    unread.Save(dir.File("unread.ini"));
    older::SIniFile read = Model();
    EXPECT_EQ(read.Load(path), 1);
    for (int32_t r = 0; r < read.records.GetCount(); ++r) read.records.GetAt(r);
    if (columns >= 0) read.columnCount = columns;
    read.Save(dir.File("read.ini"));
    return {ReadBytes(dir.File("unread.ini")), ReadBytes(dir.File("read.ini"))};
  }

  std::string path;
};

// Saving a record nobody has looked at writes it from the loaded bytes; it must give exactly
// what reading it into slots and saving those gives.
TEST_F(DeferredRecord, SavingUnreadRecordsWritesWhatReadRecordsWrite) {
  for (const int32_t columns : {3, 2, 0}) {
    const auto [unread, read] = SaveUnreadAndRead(columns);
    EXPECT_EQ(unread, read) << columns << " columns";
  }
  older::SIniFile file = Model();
  ASSERT_EQ(file.Load(path), 1);
  file.Save(dir.File("out.ini"));
  EXPECT_EQ(ReadBytes(dir.File("out.ini")),
            "[A]\r\nID = 1 ;one\r\nName = \xA4\xA4\xB0\xEA\r\n\r\n"
            "[B]\r\nText = a ;b ; c\r\n\r\n[C]\r\nID = 3\r\n\r\n[D]\r\n\r\n");
}

// Unread records copy key lines the writer would write unchanged and split the rest; every line
// of up to 7 bytes from the bytes that matter must come out as if its record had been read.
TEST_F(DeferredRecord, EveryShortLineIsWrittenAsAReadRecordWritesIt) {
  const std::string file = "[S]\r\n" + testsupport::EveryShortLine("k =;\xA4", 7);
  WriteSettings("[t.ini]\r\nCount=100000\r\n");
  dir.Write("t.ini", file);
  const auto [unread, read] = SaveUnreadAndRead();
  EXPECT_GT(read.size(), 100000u);
  EXPECT_TRUE(unread == read);
}

TEST_F(DeferredRecord, RecordsReadLaterShowTheFileAsItWasWhenLoaded) {
  older::SIniFile file = Model();
  ASSERT_EQ(file.Load(path), 1);
  dir.Write("t.ini", "[A]\r\nID=changed\r\n");
  std::filesystem::remove(path);

  ASSERT_EQ(file.records.GetCount(), 4);
  const older::SItem& b = *file.records.GetAt(1);
  EXPECT_EQ(b.name, "B");
  EXPECT_EQ(b.keys, (std::vector<std::string>{"", "Text", ""}));
  EXPECT_EQ(b.values, (std::vector<std::string>{"blank key", "a", ""}));
  EXPECT_EQ(b.comments, (std::vector<std::string>{"", "b ; c", ""}));
  EXPECT_EQ(file.records[0].values[1], "\xA4\xA4\xB0\xEA");
  EXPECT_EQ(file.records[3].keys, (std::vector<std::string>(3)));
}

// Only key lines count against the columns: "=" in values, in comments, in lines that are no key
// line and as the second byte of a character do not.
TEST_F(DeferredRecord, EqualsSignsBeyondTheKeyLinesCountForNothing) {
  dir.Write(
      "t.ini",
      "[A]\r\na = x=y\r\nb = 1 ;c=d\r\n=no key\r\n\r\n[B]\r\nc==\n;==\n\xA4=\xA4=\n[C]\nd=4\ne==");
  older::SIniFile file = Model();
  EXPECT_EQ(file.Load(path), 1);
  ASSERT_EQ(file.records.GetCount(), 3);
  EXPECT_EQ(file.records[0].values, (std::vector<std::string>{"x=y", "1", ""}));
  EXPECT_EQ(file.records[2].values, (std::vector<std::string>{"4", "=", ""}));
  dir.Write("t.ini", "[A]\r\na = x=y\r\nb = 1 ;c=d\r\n=no key\r\nc=3\r\nd=4\r\n[B]\r\n");
  older::SIniFile tooMany = Model();
  EXPECT_EQ(tooMany.Load(path), 0);
  ASSERT_EQ(tooMany.records.GetCount(), 1);
  EXPECT_EQ(tooMany.records[0].values, (std::vector<std::string>{"x=y", "1", "3"}));
}

TEST_F(DeferredRecord, TooManyKeyLinesFailTheLoadKeepingTheRecordsBefore) {
  dir.Write("t.ini", "[A]\r\na=1\r\n[B]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\ne=5\r\n");
  older::SIniFile file = Model();
  EXPECT_EQ(file.Load(path), 0);
  ASSERT_EQ(file.records.GetCount(), 2);
  EXPECT_EQ(file.records[1].values, (std::vector<std::string>{"1", "2", "3"}));
}

}  // namespace
