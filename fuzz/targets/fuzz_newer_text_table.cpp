// The newer text table reader, strict and not, on any file; the writer's round trip; the id
// lookups, fields, cells and sorts on what was read.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "NewerFixture.h"
#include "newer/data/SIniData.h"
#include "platform/FileError.h"

namespace {

using fuzzsupport::Require;

// Lists the ids of the first section in its present entry order, so a call after a sort gives the
// new order. A table without sections gives an empty list.
std::vector<int32_t> Ids(newer::SIniData& table) {
  std::vector<int32_t> ids;
  if (table.sections.GetCount() == 0) return ids;
  newer::SItem& first = *table.sections.ItemAt(0);
  for (int32_t i = 0; i < first.entries.GetCount(); ++i) ids.push_back(first.entries.ItemAt(i)->id);
  return ids;
}

void CheckLookups(newer::SIniData& table) {
  const std::vector<int32_t> ids = Ids(table);
  // Looks for a neighbouring pair that does not rise. The ids 1, 3, 7 count as ascending, while 1,
  // 2, 2 do not, because a repeated id leaves more than one right position. An empty list or a
  // single id counts as ascending.
  const bool ascending = std::adjacent_find(ids.begin(), ids.end(), [](int32_t a, int32_t b) {
                           return a >= b;
                         }) == ids.end();
  for (size_t i = 0; i < ids.size() && i < 64; ++i) {
    const int32_t found = table.FindText(ids[i]);
    // Compares the id at the found position and not the position itself, as a repeated id may be
    // found at another entry. In a table out of order, -1 is accepted as well.
    Require(found == -1 || (found >= 0 && static_cast<size_t>(found) < ids.size() &&
                            ids[static_cast<size_t>(found)] == ids[i]),
            "FindText answers -1 or a position holding the id");
    if (ascending) Require(found == static_cast<int32_t>(i), "FindText finds every ascending id");
    table.GetField(ids[i], "", 4);
    table.CellText(ids[i], "", 0, 5);
  }
  const int32_t rows = table.ResetRows();
  for (int32_t r = 0; r < rows && r < 16; ++r) {
    // The columns run past both sides of 0 to 2, the ones edited below.
    for (int32_t column = -1; column <= 6; ++column) table.CellText(r, "", 0, column);
    table.RowName(r);
  }
  // Without this test an empty table would be edited at rows -1 and 0.
  if (rows > 0) {
    table.SetCell(rows - 1, "", " 12x", 0);
    table.SetCell(0, "", "text", 1);
    table.SetCell(0, "", "note", 2);
    table.SortRows("", 0, true);
    table.SortRows("", 0, false);
    // Taken after the edits and row sorts, so that the comparison covers SortByKey alone.
    std::vector<int32_t> before = Ids(table);
    table.SortByKey("");
    std::vector<int32_t> after = Ids(table);
    // Both lists are put in order first, since SortByKey may move entries. The ids 5, 2, 2 and 2,
    // 2, 5 then agree, while a lost or doubled entry still shows.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    Require(before == after, "sorting keeps every entry");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(fuzzsupport::AsText(data, size));
  const std::string file = fuzzsupport::WriteTempFile("TermText.ini", input);
  newer::SAppState app;
  app.m_strIniPath = fuzzsupport::TempFolder() + "/Pelkini.ini";

  newer::SIniData strict(&app);
  const int strictResult = strict.LoadTextTable(file, 1);
  Require(strictResult == 0 || strictResult == 1, "LoadTextTable answers 0 or 1");
  // A refusal must not leave a partly read table behind.
  if (strictResult == 0) {
    Require(strict.sections.GetCount() == 0, "a refused text table leaves no sections");
    Require(strict.ResetRows() == 0, "a refused text table shows no rows");
  } else {
    Require(strict.kind == newer::SIniData::kTextTable, "a strict read is a text table");
  }

  newer::SIniData lenient(&app);
  Require(lenient.LoadTextTable(file, 0) == 1, "a readable file always loads when not strict");
  Require(fuzzsupport::ReadFile(file) == input, "reading leaves the file as it was");
  if (strictResult == 1) {
    Require(lenient.kind == newer::SIniData::kTextTable, "both reads agree on the kind");
    Require(fuzzsupport::SameTextEntries(strict, lenient), "both reads agree on the texts");
  }

  // Tests the kind and not the result, so a refused table of this kind, which has no sections,
  // also passes through the writer and the lookups.
  if (strict.kind == newer::SIniData::kTextTable) {
    const std::string copy = fuzzsupport::TempFolder() + "/TermText-copy.ini";
    try {
      strict.SaveTextTable(copy);
    } catch (const platform::FileError&) {
      Require(false, "writing into a writable folder fails");
    }
    newer::SIniData again(&app);
    // An empty table is saved but not read back, because a strict read need not accept its copy.
    if (strict.sections.GetCount() > 0) {
      Require(again.LoadTextTable(copy, 1) == 1, "a saved text table loads strictly");
      Require(fuzzsupport::SameTextEntries(strict, again), "load, save, load keeps every text");
    }
    // Comes last because it edits cells and sorts the table, which would spoil the comparisons
    // with the other reads above.
    CheckLookups(strict);
  }
  return 0;
}
