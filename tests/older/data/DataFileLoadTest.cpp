/*
 * Checks what Load makes of a data file: records with a fixed number of slots, taken from the
 * "Count" in the settings section named after the file. The tests cover how lines are split into
 * key, value and comment, how the column kinds are read, and which counts are refused. They also
 * pin down what is left behind: a successful load sets the path, while a failed one leaves it
 * empty and, depending on the cause, keeps or drops the records.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "older/data/SIniFile.h"

namespace {

using oldertest::DataFixture;

class DataFileLoad : public DataFixture {};

TEST_F(DataFileLoad, ReadsRecordsSlotsAndTrimsOneBlank) {
  // The last key has the name of the file's first section, and its value becomes the table's
  // caption.
  WriteSettings("[City.ini]\r\nCount=3\r\nString=2\r\nCity=\xB3\xC7\xCA\xD0\r\n");
  const std::string path = dir.Write("City.ini",
                                     "key before = 1\r\n"
                                     "[City]\r\n"
                                     "ID = 5 ;the id\r\n"
                                     "Name  =  abc\r\n"
                                     "; full-line comment\r\n"
                                     "\r\n"
                                     "=ignored\r\n"
                                     "Size=7\n"
                                     "[\xA4\xA4]tail\r\n"
                                     "a;b = c ; d\r\n");
  older::SIniFile file = Model();
  ASSERT_EQ(file.Load(path), 1);
  EXPECT_EQ(file.columnCount, 3);
  EXPECT_EQ(file.caption, "\xB3\xC7\xCA\xD0");
  EXPECT_EQ(file.columns.caption, "\xB3\xC7\xCA\xD0");
  EXPECT_EQ(file.columns.section, "City.ini");
  EXPECT_EQ(file.section, "City.ini");
  EXPECT_EQ(file.path, path);
  ASSERT_EQ(file.records.GetCount(), 2);
  const older::SItem& city = *file.records.GetAt(0);
  EXPECT_EQ(city.name, "City");
  // One blank is trimmed on each side of the "=", so "Name  =  abc" keeps one in the key and one
  // in the value. The line before the first header, the comment line and the line without a key
  // take no slot.
  EXPECT_EQ(city.keys, (std::vector<std::string>{"ID", "Name ", "Size"}));
  EXPECT_EQ(city.values, (std::vector<std::string>{"5", " abc", "7"}));
  EXPECT_EQ(city.comments, (std::vector<std::string>{"the id", "", ""}));
  const older::SItem& second = *file.records.GetAt(1);
  EXPECT_EQ(second.name, "\xA4\xA4");
  // The record has one key line, and its other two slots are empty.
  EXPECT_EQ(second.keys, (std::vector<std::string>{"a;b", "", ""}));
  // The key already contains a ";", so the later one does not start a comment and stays in the
  // value.
  EXPECT_EQ(second.values[0], "c ; d");
  EXPECT_EQ(second.comments[0], "");
}

TEST_F(DataFileLoad, CaptionDefaultsToTheFirstSection) {
  WriteSettings("[t.ini]\nCount=1\n");
  // The header has no closing bracket. It still starts a record, but the name is empty, and so is
  // the caption.
  const std::string path = dir.Write("t.ini", "[abc\nx=1\n");
  older::SIniFile file = Model();
  ASSERT_EQ(file.Load(path), 1);
  EXPECT_EQ(file.caption, "");
  ASSERT_EQ(file.records.GetCount(), 1);
  EXPECT_EQ(file.records.GetAt(0)->name, "");
}

TEST_F(DataFileLoad, ColumnKindsFromStringAndFloat) {
  // Kind 0 is the default, 1 comes from "String" and 2 from "Float", which wins when a column is
  // in both. Columns count from 1, so 0, 4 and -1 are ignored here, as are entries that are no
  // number. "2abc" still reads as 2.
  const struct {
    const char* lists;
    std::vector<int32_t> kinds;
  } cases[] = {
      {"String=1,3\n", {1, 0, 1}},
      {"String=1,3\nFloat=3\n", {1, 0, 2}},
      {"String=0,4\n", {0, 0, 0}},
      {"String=x, 2 ,,-1\nFloat=2abc\n", {0, 2, 0}},
      {"", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lists);
    WriteSettings(std::string("[k.ini]\nCount=3\n") + c.lists);
    older::SIniFile file = Model();
    EXPECT_EQ(file.ReadColumnSet("k.ini", "K"), 1);
    EXPECT_EQ(file.columns.count, 3);
    EXPECT_EQ(file.columns.kinds, c.kinds);
  }
}

TEST_F(DataFileLoad, MissingCountReadsAsMinusOne) {
  WriteSettings("[k.ini]\nString=1\n");
  older::SIniFile file = Model();
  EXPECT_EQ(file.ReadColumnSet("K.INI", "K"), -1);
  EXPECT_EQ(file.columnCount, -1);
}

// The fourth key line of [B] does not fit three slots, so loading stops there: [A] and [B] remain,
// [C] is not reached and the path stays empty.
TEST_F(DataFileLoad, TooManyKeyLinesFailKeepingEarlierRecords) {
  WriteSettings("[t.ini]\nCount=3\n");
  const std::string path =
      dir.Write("t.ini", "[A]\na=1\nb=2\nc=3\n[B]\na=1\nb=2\nc=3\nd=4\n[C]\na=1\n");
  older::SIniFile file = Model();
  EXPECT_EQ(file.Load(path), 0);
  EXPECT_EQ(file.records.GetCount(), 2);
  EXPECT_EQ(file.path, "");
}

// Without a header there is no record to fill, which counts as a successful load of an empty
// table. The path is set, but no settings section is attached.
TEST_F(DataFileLoad, FileWithoutHeadersOrEmptyLoadsEmpty) {
  for (const char* bytes : {"", "a=1\nb=2\n", "\n\n;x\n"}) {
    const std::string path = dir.Write("e.ini", bytes);
    older::SIniFile file = Model();
    EXPECT_EQ(file.Load(path), 1);
    EXPECT_EQ(file.records.GetCount(), 0);
    EXPECT_EQ(file.path, path);
    EXPECT_EQ(file.section, "");
  }
}

// No column set is read for a missing file, so the count set beforehand survives.
TEST_F(DataFileLoad, MissingFileLoadsEmptyAndKeepsColumnCount) {
  older::SIniFile file = Model();
  file.columnCount = 4;
  EXPECT_EQ(file.Load(dir.File("missing.ini")), 1);
  EXPECT_EQ(file.records.GetCount(), 0);
  EXPECT_EQ(file.columnCount, 4);
  EXPECT_EQ(file.path, dir.File("missing.ini"));
}

// A first section named STRING sends Load down the text table route: the entries go to texts, no
// Count is needed, and the caption is the file name.
TEST_F(DataFileLoad, StringSectionFirstReadsATextTable) {
  const std::string path =
      dir.Write("TermText.ini", "[STRING]\r\nString = 1,a\r\nString = 2,b\r\n");
  older::SIniFile file = Model();
  EXPECT_EQ(file.Load(path), 1);
  EXPECT_EQ(file.records.GetCount(), 0);
  ASSERT_EQ(file.texts.GetCount(), 2);
  EXPECT_EQ(file.texts.GetAt(1)->text, "b");
  EXPECT_EQ(file.caption, "TermText.ini");
  EXPECT_EQ(file.path, path);
}

// 100001 is one more than the largest count accepted, and the last value does not even fit into 32
// bits.
TEST_F(DataFileLoad, ImpossibleCountsFailWithoutRecords) {
  // A count the records could never hold in memory, or a negative one, fails the load.
  for (const char* count : {"2000000000", "100001", "-5", "99999999999"}) {
    SCOPED_TRACE(count);
    WriteSettings(std::string("[t.ini]\nCount=") + count + "\n");
    const std::string path = dir.Write("t.ini", "[A]\na=1\n[B]\n");
    older::SIniFile file = Model();
    EXPECT_EQ(file.Load(path), 0);
    EXPECT_EQ(file.records.GetCount(), 0);
  }
}

// The limit itself still loads, and a record with one key line gets all 100000 slots.
TEST_F(DataFileLoad, LargestCountIsAccepted) {
  WriteSettings("[t.ini]\nCount=100000\n");
  const std::string path = dir.Write("t.ini", "[A]\na=1\n[B]\nb=2\n");
  older::SIniFile file = Model();
  EXPECT_EQ(file.Load(path), 1);
  ASSERT_EQ(file.records.GetCount(), 2);
  EXPECT_EQ(file.records.GetAt(1)->keys.size(), 100000u);
}

// The count is allowed on its own, so it is the total over all sections that makes this load fail.
TEST_F(DataFileLoad, ManyTinySectionsWithAHugeCountFail) {
  // 2,000 sections of 100,000 slots would need 20 GB.
  WriteSettings("[t.ini]\nCount=100000\n");
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += "[a]\n";
  const std::string path = dir.Write("t.ini", bytes);
  older::SIniFile file = Model();
  EXPECT_EQ(file.Load(path), 0);
  EXPECT_EQ(file.records.GetCount(), 0);
}

TEST_F(DataFileLoad, ReadErrorFailsWithoutRecords) {
  older::SIniFile file = Model();
  // Put in by hand to show that this failure empties the list, unlike a record with too many key
  // lines, which keeps the earlier ones.
  file.records.AddTail(new older::SItem(1));
  // On Linux this file can be opened, but reading from its start gives an error, as nothing is
  // mapped at address 0.
  EXPECT_EQ(file.Load("/proc/self/mem"), 0);
  EXPECT_EQ(file.records.GetCount(), 0);
  EXPECT_EQ(file.path, "");
}

}  // namespace

namespace {

TEST_F(DataFileLoad, AChineseFileNameNamesItsSettingsSectionInGbk) {
  // The file is "城市.ini" on disk (UTF-8); its section and caption are GBK.
  WriteSettings("[\xB3\xC7\xCA\xD0.ini]\r\nCount=1\r\n");
  const std::string path = dir.Write("城市.ini", "[C]\r\nID = 1\r\n");
  older::SIniFile file = Model();
  ASSERT_EQ(file.Load(path), 1);
  // A count of 1 shows that the section was found, so the UTF-8 name on disk was converted to GBK
  // before the lookup.
  EXPECT_EQ(file.columnCount, 1);
  EXPECT_EQ(file.section, "\xB3\xC7\xCA\xD0.ini");
}

}  // namespace
