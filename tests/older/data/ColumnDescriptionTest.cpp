/*
 * Checks how the description of a table's columns is inferred from the file's own sections, stored
 * in the settings file and read back. InferColumnSet writes the type, the count, the numbered key
 * names and the list of string columns under the file's name. Load does the same when no
 * description exists, then reads the file by it. The settings are therefore shared state: a second
 * Load in a test sees what the first one wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DataFixture.h"
#include "older/data/SIniFile.h"
#include "platform/PrivateProfile.h"

namespace {

class ColumnDescription : public oldertest::DataFixture {
 protected:
  std::string Setting(const std::string& section, const std::string& key) const {
    return platform::GetProfileString(Settings(), section, key, "<none>");
  }
};

// [P] has two keys and the first [Q] has three, so the columns come from [Q], while the type is
// still the name of the first section. Inferring leaves the record list empty.
TEST_F(ColumnDescription, WidestOfTheFirstTwoSectionsWins) {
  const std::string path = dir.Write("Pq.ini", "[P]\nx=1\ny=2\n[Q]\nx=1\ny=2\nz=3\n[Q]\nx=4\n");
  older::SIniFile scratch = Model();
  EXPECT_EQ(scratch.InferColumnSet(path), 3);
  EXPECT_EQ(Setting("Pq.ini", "type"), "P");
  EXPECT_EQ(Setting("Pq.ini", "Count"), "3");
  EXPECT_EQ(Setting("Pq.ini", "1"), "x");
  EXPECT_EQ(Setting("Pq.ini", "2"), "y");
  EXPECT_EQ(Setting("Pq.ini", "3"), "z");
  EXPECT_EQ(Setting("Pq.ini", "String"), "1,2,3");
  EXPECT_EQ(scratch.records.GetCount(), 0);
}

TEST_F(ColumnDescription, LoadInfersThenRereads) {
  const std::string path = dir.Write("Pq.ini", "[P]\nx=1\ny=2\n[Q]\nx=1\ny=2\nz=3\n[Q]\n");
  older::SIniFile file = Model();
  ASSERT_EQ(file.Load(path), 1);
  EXPECT_EQ(file.columnCount, 3);
  ASSERT_EQ(file.records.GetCount(), 3);
  // Each record gets a slot for every column, even [P] with two keys and the last [Q] with none.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(file.records.GetAt(i)->keys.size(), 3u);
  EXPECT_EQ(file.columns.kinds, (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(file.records.GetAt(1)->values[2], "3");
}

// No header follows [Q], and the description written is that of [P] with two columns. [Q] has
// three key lines and does not fit it, so the load fails. The second load finds the same
// description and fails the same way, keeping both records.
TEST_F(ColumnDescription, TwoSectionsWriteTheFirstAndFailUntilTheDescriptionFits) {
  const std::string path = dir.Write("Pq.ini", "[P]\nx=1\ny=2\n[Q]\nx=1\ny=2\nz=3\n");
  older::SIniFile first = Model();
  EXPECT_EQ(first.Load(path), 0);
  EXPECT_EQ(Setting("Pq.ini", "Count"), "2");
  EXPECT_EQ(Setting("Pq.ini", "String"), "1,2");
  older::SIniFile second = Model();
  EXPECT_EQ(second.Load(path), 0);
  EXPECT_EQ(second.records.GetCount(), 2);
}

// The key before the first header counts with the first section, which gives k0 and x. The
// repeated name ends the search, so y does not become a column.
TEST_F(ColumnDescription, SecondSectionOfTheSameNameIsFinal) {
  const std::string path = dir.Write("Pp.ini", "k0=0\n[P]\nx=1\n[P]\nx=1\ny=2\n");
  older::SIniFile scratch = Model();
  EXPECT_EQ(scratch.InferColumnSet(path), 2);
  EXPECT_EQ(Setting("Pp.ini", "1"), "k0");
  EXPECT_EQ(Setting("Pp.ini", "2"), "x");
}

// Writing the new section must leave the settings that were already there untouched.
TEST_F(ColumnDescription, KeysAreTakenUntrimmedAndSettingsKeepOtherSections) {
  WriteSettings("[OrvoEdit]\r\nTermText=a.ini\r\n");
  const std::string path = dir.Write("T.ini", "[A]\n ID =1\n[B]\n[C]\n");
  older::SIniFile scratch = Model();
  EXPECT_EQ(scratch.InferColumnSet(path), 1);
  EXPECT_EQ(Setting("OrvoEdit", "TermText"), "a.ini");
  EXPECT_EQ(Setting("T.ini", "1"), "ID");  // the settings reader trims blanks
}

TEST_F(ColumnDescription, ASettingsFileWithCrLineEndsIsReadAndKeptOnWrite) {
  const std::string settings = "[OrvoEdit]\rTermText=t.ini\r[Pq.ini]\rCount=3\rString=1,3\r";
  WriteSettings(settings);
  const std::string path = dir.Write("Pq.ini", "[P]\nx=1\ny=a\nz=b\n");
  older::SIniFile file = Model();
  ASSERT_EQ(file.Load(path), 1);
  EXPECT_EQ(file.columns.kinds, (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(testsupport::ReadBytes(Settings()), settings);  // nothing inferred, nothing added
}

// The inferred "String" list of a wide table runs far past 259 bytes: it is read back whole, so
// every column stays a string column. Other keys keep the 259-byte rule.
TEST_F(ColumnDescription, AWideTableKeepsEveryColumnsKind) {
  // The list "1,2,...,300" takes 9 + 180 + 603 digits and 299 commas, 1091 bytes in all.
  std::string record = "[R]\n";
  for (int i = 0; i < 300; ++i) record += "C" + std::to_string(i) + "=t\n";
  // The record is repeated because a single section is not enough to infer the columns from.
  const std::string path = dir.Write("Wide.ini", record + record + record);
  older::SIniFile file = Model();
  ASSERT_EQ(file.Load(path), 1);
  ASSERT_EQ(file.columnCount, 300);
  EXPECT_EQ(file.columns.kinds, std::vector<int32_t>(300, 1));
  // The first load inferred the description; this one has to get the same kinds from the settings
  // alone.
  older::SIniFile reread = Model();
  ASSERT_EQ(reread.Load(path), 1);
  EXPECT_EQ(reread.columns.kinds, std::vector<int32_t>(300, 1));

  // "Float" still reads into 260 bytes: its numbers past the cut stay string columns.
  std::string floats;
  for (int i = 1; i <= 300; ++i) floats += (i > 1 ? "," : "") + std::to_string(i);
  platform::WriteProfileString(Settings(), "Wide.ini", "Float", floats);
  older::SIniFile cut = Model();
  ASSERT_EQ(cut.Load(path), 1);
  // The first 259 bytes hold 1 to 9 in 18 bytes and 10 to 89 in 240, each with its comma, then the
  // "9" of 90. That makes 89 whole numbers. The cut "9" names a column already listed, so columns
  // 1 to 89 become kind 2 and the rest stay 1.
  const size_t listed = std::count(floats.begin(), floats.begin() + 259, ',');  // whole numbers
  for (size_t i = 0; i < 300; ++i) EXPECT_EQ(cut.columns.kinds[i], i < listed ? 2 : 1) << i;
}

// The file name is matched without regard to case, and the type is then "GENERAL" in place of the
// first section's name, "Fire".
TEST_F(ColumnDescription, SkillTableTypeIsGeneral) {
  for (const char* name : {"DefSkill.ini", "defskill.INI"}) {
    const std::string path = dir.Write(name, "[Fire]\na=1\n[Water]\na=2\n[Wind]\n");
    older::SIniFile scratch = Model();
    EXPECT_EQ(scratch.InferColumnSet(path), 1);
    EXPECT_EQ(Setting(name, "type"), "GENERAL");
  }
}

// None of these has a second header to close a first section, so there is nothing to decide from.
TEST_F(ColumnDescription, UndecidableFilesGiveZero) {
  for (const char* bytes : {"", "[A]\na=1\n", "a=1\n"}) {
    const std::string path = dir.Write("u.ini", bytes);
    older::SIniFile scratch = Model();
    EXPECT_EQ(scratch.InferColumnSet(path), 0);
  }
  older::SIniFile scratch = Model();
  EXPECT_EQ(scratch.InferColumnSet(dir.File("missing.ini")), 0);
}

TEST_F(ColumnDescription, UnwritableSettingsGiveZero) {
  const std::string path = dir.Write("u.ini", "[A]\na=1\n[B]\n[C]\n");
  older::SIniFile scratch;
  // The table itself could be inferred. The failure comes from the description having nowhere to
  // be written, and Load fails with it.
  scratch.settingsPath = dir.path();  // a folder
  EXPECT_EQ(scratch.InferColumnSet(path), 0);
  EXPECT_EQ(scratch.Load(path), 0);
}

}  // namespace
