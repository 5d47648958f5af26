/*
 * Checks tables held in memory, with no file read: Fill builds a data table whose sections are its
 * rows, and the tests read and change it by row position and key. Such a table keeps two orders,
 * the sections as they stand in the file and a row list that ResetRows makes from them. FileNames
 * reads the first and RowNames the second, so the sort tests can tell which of the two moved.
 * Category columns bring in a second table, reached through the SAppState both are given, whose
 * texts replace stored numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "newer/data/SIniData.h"

namespace newer {
namespace {

// A data file with one section per row; each row lists (key, value) pairs.
void Fill(SIniData& data,
          const std::vector<std::vector<std::pair<std::string, std::string>>>& rows) {
  data.kind = SIniData::kDataFile;
  int number = 0;
  for (const auto& row : rows) {
    SItem* section = data.sections.AddNew();
    section->name = std::string("R") + std::to_string(number++);
    for (const auto& [key, value] : row) section->entries.AddCopy(SText{0, key, value, ""});
  }
  // The row list is made from the sections, so this has to follow the last AddNew.
  data.ResetRows();
}

std::vector<std::string> RowNames(SIniData& data) {
  std::vector<std::string> names;
  for (int32_t row = 0; row < data.recordRows.GetCount(); ++row) names.push_back(data.RowName(row));
  return names;
}

std::vector<std::string> FileNames(SIniData& data) {
  std::vector<std::string> names;
  for (const SItem* section : data.sections.Items()) names.push_back(section->name);
  return names;
}

// A negative position reads the first entry, so a search from below 0 can miss a later key.
TEST(SItem, FindValueSearchesCyclicallyFromTheStart) {
  SItem item;
  for (const char* key : {"A", "B", "A", "C"})
    item.entries.AddCopy(
        SText{0, key, std::string(key) + "@" + std::to_string(item.entries.GetCount()), ""});
  // The start wraps round the four entries: 6 becomes 2 and 2147483647 becomes 3. Four positions
  // are tried, so a start of -2 still reaches B at 1, while -3 gets no further than 0 and misses
  // C.
  struct Case {
    const char* key;
    int32_t start;
    const char* value;
  } cases[] = {{"A", 0, "A@0"}, {"A", 1, "A@2"},  {"A", 3, "A@0"},         {"A", 6, "A@2"},
               {"C", 0, "C@3"}, {"A", -1, "A@0"}, {"B", -2, "B@1"},        {"C", -3, ""},
               {"a", 0, ""},    {"Z", 1, ""},     {"C", 2147483647, "C@3"}};
  for (const Case& c : cases)
    EXPECT_EQ(item.FindValue(c.key, c.start), c.value) << c.key << c.start;
  // From position 1 the first A is entry 2, so that one is written. A key that isn't found gives
  // false and adds no entry.
  EXPECT_TRUE(item.SetValue("A", "new", 1));
  EXPECT_EQ(item.entries.ItemAt(2)->value, "new");
  EXPECT_FALSE(item.SetValue("Z", "x", 0));
  EXPECT_EQ(item.entries.GetCount(), 4);
  SItem empty;
  EXPECT_EQ(empty.FindValue("A", 0), "");
  EXPECT_FALSE(empty.SetValue("A", "x", 0));
}

// Rows outside a data table and keys a row lacks read as empty text, and writes to them are
// dropped without adding an entry. FindText answers -2 here, unlike the -1 a text table gives for
// a missing id.
TEST(DataTable, CellsGetFieldsAndRowNames) {
  SIniData data;
  Fill(data, {{{"ID", "1"}, {"Name", "a"}}, {{"Name", "b"}, {"ID", "2"}}});
  EXPECT_EQ(data.FindText(1), -2);
  EXPECT_EQ(data.CellText(1, "ID", 0, 0), "2");
  EXPECT_EQ(data.CellText(2, "ID", 0, 0), "");
  EXPECT_EQ(data.CellText(-1, "ID", 0, 0), "");
  EXPECT_EQ(data.CellText(0, "Missing", 0, 0), "");
  EXPECT_EQ(data.GetField(0, "Name", 1), "a");
  EXPECT_EQ(data.GetField(5, "Name", 1), "");
  EXPECT_EQ(data.RowName(1), "R1");
  data.SetCell(1, "Name", "B", 1);
  data.SetCell(1, "Missing", "x", 1);
  data.SetCell(7, "Name", "x", 1);
  EXPECT_EQ(data.CellText(1, "Name", 0, 1), "B");
  EXPECT_EQ(data.sections.ItemAt(1)->entries.GetCount(), 2);
  data.SetField(0, "ID", "9", 0);
  EXPECT_EQ(data.GetField(0, "ID", 0), "9");
}

TEST(DataTable, CategoryColumnsShowNamesFromTheSharedTextTable) {
  SAppState app;
  SIniData texts(&app);
  texts.kind = SIniData::kTextTable;
  texts.language = 0;
  SItem* strings = texts.sections.AddNew();
  strings->name = "STRING";
  // 26490 is present on purpose: 1490 still shows as a number below, so that is a limit on the
  // value and not a missing text.
  for (int32_t id : {12005, 26489, 26490})
    strings->entries.AddCopy(SText{id, "", std::string("name") + std::to_string(id), ""});
  texts.ResetRows();

  SIniData data(&app);
  Fill(data, {{{"City", "5"}, {"Boss", "1489"}},
              {{"City", "0"}, {"Boss", "1490"}},
              {{"City", "6"}, {"Boss", "abc"}}});
  // Without a shared text table the stored numbers show.
  EXPECT_EQ(data.CellText(0, "City", 1, 0), "5");
  app.m_pTermText = &texts;
  // Category 1 looks up 12000 plus the number and category 17 looks up 25000 plus it: 5 gives
  // 12005 and 1489 gives 26489. Zero and words stay as stored, while City 6 has no text 12006 and
  // shows empty.
  struct Case {
    int32_t row;
    const char* key;
    int32_t category;
    const char* text;
  } cases[] = {{0, "City", 1, "name12005"},  {1, "City", 1, "0"},     {2, "City", 1, ""},
               {0, "Boss", 17, "name26489"}, {1, "Boss", 17, "1490"}, {2, "Boss", 17, "abc"},
               {0, "City", 0, "5"},          {1, "Boss", 1, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(data.CellText(c.row, c.key, c.category, 0), c.text) << c.row << c.key;
}

TEST(DataTable, SortByKeyReordersTheFileWithZerosLast) {
  SIniData data;
  Fill(data, {{{"ID", "5"}},
              {{"ID", "0"}},
              {{"ID", "3"}},
              {{"ID", "x"}},
              {{"Other", "1"}},
              {{"ID", "3"}}});
  // The first 3 (R2) changes places with R0, then the second 3 (R5) with R1, which sends R1 behind
  // R3 and R4.
  data.SortByKey("ID");
  // Equal keys 9999999 (R1, R3, R4) and 3 (R2, R5) leave in the selection sort's order.
  EXPECT_EQ(FileNames(data), (std::vector<std::string>{"R2", "R5", "R0", "R3", "R4", "R1"}));
  EXPECT_EQ(RowNames(data), (std::vector<std::string>{"R0", "R1", "R2", "R3", "R4", "R5"}));
}

TEST(DataTable, SortRowsKeepsTheFileOrderAndZerosLastBothWays) {
  SIniData data;
  Fill(data, {{{"V", "3"}}, {{"V", "0"}}, {{"V", "7"}}, {{"V", "x"}}});
  // Zero and "x" sort behind real numbers in either direction, so turning the order round moves
  // just R0 and R2.
  data.SortRows("V", 0, true);
  EXPECT_EQ(RowNames(data), (std::vector<std::string>{"R2", "R0", "R1", "R3"}));
  data.SortRows("V", 0, false);
  EXPECT_EQ(RowNames(data), (std::vector<std::string>{"R0", "R2", "R1", "R3"}));
  EXPECT_EQ(FileNames(data), (std::vector<std::string>{"R0", "R1", "R2", "R3"}));
}

}  // namespace
}  // namespace newer
