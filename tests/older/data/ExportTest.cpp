/*
 * Checks the tab separated file that ExportTable writes from a model: its bytes, its name and the
 * cases in which it must throw. Soldiers supplies the table for most tests, and the output goes
 * into a temporary folder. The bool argument selects the edition: false converts the cells for
 * display, true keeps their bytes. Tests read the file back through the returned path and count
 * folder entries to show that nothing was written elsewhere.
 */
#include "older/data/Export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "older/data/SIniFile.h"
#include "platform/FileError.h"
#include "support/TempDir.h"

namespace {

using testsupport::ReadBytes;

older::SIniFile Soldiers() {
  older::SIniFile table;
  table.caption = "Soldier";
  table.columnCount = 3;
  // Text that needs converting stands in the second column of one row and the third of the other,
  // so converting a single fixed column would not pass.
  const char* rows[][3] = {{"1", "\xA4\xA4\xB0\xEA", "12"}, {"2", "abc", "\xB0\xEA"}};
  for (const auto& row : rows) {
    auto* item = new older::SItem(3);
    item->keys = {"ID", "Name", "City"};
    for (int i = 0; i < 3; ++i) item->values[i] = row[i];
    table.records.AddTail(item);
  }
  return table;
}

class Export : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
};

TEST_F(Export, WritesHeaderAndRowsEveryCellForDisplay) {
  // The old file has 44 bytes and the export 36, so a file that was not cut short would show
  // leftovers.
  dir.Write("Soldier.txt", "old contents that are longer than the export");
  const std::string written = older::ExportTable(Soldiers(), false, dir.path());
  EXPECT_EQ(written, dir.File("Soldier.txt"));
  // The header has a tab behind each name, the last included, while rows have tabs only between
  // cells.
  EXPECT_EQ(ReadBytes(written),
            "ID\tName\tCity\t\r\n"
            "1\t\xD6\xD0\xB9\xFA\t12\r\n"
            "2\tabc\t\xB9\xFA\r\n");
}

TEST_F(Export, SimplifiedEditionKeepsEveryCell) {
  const std::string written = older::ExportTable(Soldiers(), true, dir.path());
  EXPECT_EQ(ReadBytes(written),
            "ID\tName\tCity\t\r\n1\t\xA4\xA4\xB0\xEA\t12\r\n2\tabc\t\xB0\xEA\r\n");
}

TEST_F(Export, WithoutRecordsTheHeaderHoldsTheCaptions) {
  older::SIniFile table;
  table.caption = "Empty";
  table.columnCount = 2;
  table.columns.Resize(2);
  table.columns.captions = {"\xB1\xE0\xBA\xC5", ""};
  EXPECT_EQ(ReadBytes(older::ExportTable(table, false, dir.path())), "\xB1\xE0\xBA\xC5\t\t\r\n");
  // columnCount still says 2 here, so the header keeps two cells and the missing captions count as
  // empty.
  table.columns.Resize(0);
  EXPECT_EQ(ReadBytes(older::ExportTable(table, false, dir.path())), "\t\t\r\n");
}

TEST_F(Export, CaptionBecomesAUtf8NameInsideTheFolder) {
  const struct {
    const char* caption;
    // The name is the caption turned from GBK into UTF-8, with dots and both kinds of slash
    // replaced by "_". The six characters "../../" therefore become six underscores and cannot
    // lead out of the folder.
    const char* name;
  } cases[] = {
      {"\xCA\xBF\xB1\xF8", "\xE5\xA3\xAB\xE5\x85\xB5.txt"},  // 士兵
      {"../../evil", "______evil.txt"},
      {"..", "__.txt"},
      {"a/b\\c", "a_b_c.txt"},
      {"", ".txt"},
  };
  std::filesystem::create_directory(dir.File("out"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    older::SIniFile table = Soldiers();
    table.caption = c.caption;
    const std::string written = older::ExportTable(table, false, dir.File("out"));
    EXPECT_EQ(written, dir.File("out/") + c.name);
    EXPECT_TRUE(std::filesystem::is_regular_file(written));
  }
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 1u);
  EXPECT_EQ(testsupport::EntryCount(dir.File("out")), std::size(cases));
}

TEST_F(Export, UnwritableFolderThrows) {
  EXPECT_THROW(older::ExportTable(Soldiers(), false, dir.File("missing")), platform::FileError);
  // Now a plain file stands where the folder should be; it must survive the attempt.
  dir.Write("Soldier.txt", "x");
  EXPECT_THROW(older::ExportTable(Soldiers(), false, dir.File("Soldier.txt")), platform::FileError);
  EXPECT_EQ(ReadBytes(dir.File("Soldier.txt")), "x");
}

TEST_F(Export, ASymbolicLinkInTheExportsPlaceIsRefusedNotFollowed) {
  const std::string outside = dir.Write("outside.txt", "not the export's");
  std::filesystem::create_directory(dir.File("out"));
  const struct {
    const char* name;
    std::string leadsTo;
  } links[] = {
      {"to a file outside", outside},
      {"to a missing file outside", dir.File("created-outside.txt")},
  };
  for (const auto& link : links) {
    SCOPED_TRACE(link.name);
    const std::string place = dir.File("out/Soldier.txt");
    // This removes the link of the previous round, not the file it leads to, and does nothing in
    // the first round.
    std::filesystem::remove(place);
    std::filesystem::create_symlink(link.leadsTo, place);
    try {
      older::ExportTable(Soldiers(), false, dir.File("out"));
      ADD_FAILURE() << "the export was written";
    } catch (const platform::FileError& error) {
      // Checking the message makes sure that the link caused the failure and not, say, a wrong
      // folder.
      EXPECT_NE(std::string(error.what()).find("symbolic link"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(place));
    EXPECT_EQ(std::filesystem::read_symlink(place), link.leadsTo);
  }
  EXPECT_EQ(ReadBytes(outside), "not the export's");
  // Writing through the second link would have created this file.
  EXPECT_FALSE(std::filesystem::exists(dir.File("created-outside.txt")));
  EXPECT_EQ(testsupport::EntryCount(dir.path()), 2u);
  EXPECT_EQ(testsupport::EntryCount(dir.File("out")), 1u);
}

}  // namespace
