/*
 * Compares two versions of a data file and prints their differences. RunDiff opens both under one
 * setup and matches columns by caption and records by key, so a uniquely named record that only
 * changed its position is not reported. The differences are collected as lines and printed
 * together: columns first, then removed and changed records in A's order, then added records in
 * B's order.
 */
#include "tools/gameini/DiffCommand.h"

#include <map>

#include "platform/Decimal.h"
#include "tools/gameini/Arguments.h"
#include "tools/gameini/ExitStatus.h"
#include "tools/gameini/NamedCopy.h"
#include "tools/gameini/RunError.h"
#include "tools/gameini/TableOpener.h"

namespace gameini {
namespace {

// Section names may repeat: the k-th record of a name matches the k-th of the same name.
std::vector<std::string> RecordKeys(GameTable& table) {
  std::map<std::string, int> seen;
  std::vector<std::string> keys;
  for (int32_t row = 0; row < table.RowCount(); ++row) {
    const std::string id = table.RecordId(row);
    // The count before the increment is 0 for the first record of a name, which keeps its plain
    // id. The third "12" becomes "12 #3".
    const int occurrence = seen[id]++;
    keys.push_back(occurrence == 0 ? id : id + " #" + platform::FormatInt(occurrence + 1));
  }
  return keys;
}

std::map<std::string, int32_t> ColumnsByCaption(const GameTable& table) {
  std::map<std::string, int32_t> columns;
  const auto& list = table.Columns();
  // Runs from the last column to the first so that the leftmost of a repeated caption is written
  // last and stays: with the same caption at 2 and 5, the map holds 2.
  for (int32_t c = static_cast<int32_t>(list.size()) - 1; c >= 0; --c)
    columns[list[static_cast<size_t>(c)].caption] = c;
  return columns;
}

// A record without the cell gives empty text, so a cell that is missing and one that shows nothing
// compare as equal.
std::string Cell(GameTable& table, int32_t row, int32_t column, bool names) {
  return table.HasCell(row, column) ? table.Shown(row, column, names) : std::string();
}

// Lists the cells a record has as caption=value pairs and skips those it lacks, to sum up a record
// that only one side holds.
std::string Describe(GameTable& table, int32_t row, bool names) {
  std::string text;
  const auto& columns = table.Columns();
  for (int32_t c = 0; c < static_cast<int32_t>(columns.size()); ++c) {
    if (!table.HasCell(row, c)) continue;
    text += (text.empty() ? "" : ", ") + columns[static_cast<size_t>(c)].caption + "=" +
            table.Shown(row, c, names);
  }
  return text;
}

}  // namespace

const char* const kDiffHelp =
    "Usage: gameini diff A B [--ids] [--name NAME]\n"
    "                    [--edition older|newer] [--settings FILE] [--text-table FILE]\n"
    "\n"
    "Shows what changed from A to B, two versions of one data file: columns added and removed\n"
    "(by caption), records added and removed (by section name; the k-th record of a repeated\n"
    "name matches the k-th), and changed cells as old -> new, with names for ids as the grids\n"
    "show them. Exit status 0 when nothing changed, 1 when something did, 2 on trouble.\n"
    "\n"
    "  --ids              show the numbers of category columns instead of names\n"
    "  --name NAME        the data file's name in the settings (default: A's file name); for\n"
    "                     the temporary copies git hands to a difftool\n"
    "  --edition, --settings, --text-table   as for export\n";

int RunDiff(const std::vector<std::string>& args, std::ostream& out) {
  std::vector<OptionSpec> specs = SetupOptionSpecs();
  specs.push_back({"ids", 0, false});
  specs.push_back({"name", 0, true});
  const Arguments arguments(args, specs);
  if (arguments.WantsHelp()) {
    out << kDiffHelp;
    return kSuccess;
  }
  if (arguments.Positional().size() != 2) throw RunError("diff takes A and B (see --help)");
  const bool names = !arguments.Has("ids");
  const std::string name = arguments.Value("name");
  // Both files get the same name, so that each is looked up in the settings as the same data file.
  // Without --name the value is empty.
  const NamedCopy copyA(arguments.Positional()[0], name);
  const NamedCopy copyB(arguments.Positional()[1], name);
  // The setup is found from A's path and used for B as well, so both sides are read by the same
  // rules.
  const GameSetup setup = FindSetup(SetupOptionsFrom(arguments), copyA.Path());
  auto a = OpenGameTable(copyA.Path(), setup);
  auto b = OpenGameTable(copyB.Path(), setup);

  std::vector<std::string> lines;
  const auto columnsA = ColumnsByCaption(*a);
  const auto columnsB = ColumnsByCaption(*b);
  for (const TableColumn& column : a->Columns()) {
    if (!columnsB.count(column.caption)) lines.push_back("removed column " + column.caption);
  }
  for (const TableColumn& column : b->Columns()) {
    if (!columnsA.count(column.caption)) lines.push_back("added column " + column.caption);
  }
  const std::vector<std::string> keysA = RecordKeys(*a);
  const std::vector<std::string> keysB = RecordKeys(*b);
  // B's rows are indexed first, so that each record of A can be looked up while A is walked.
  std::map<std::string, int32_t> rowsB;
  for (int32_t row = 0; row < static_cast<int32_t>(keysB.size()); ++row)
    rowsB[keysB[static_cast<size_t>(row)]] = row;
  std::map<std::string, int32_t> rowsA;
  for (int32_t row = 0; row < static_cast<int32_t>(keysA.size()); ++row) {
    const std::string& key = keysA[static_cast<size_t>(row)];
    // Filled along the way for the last loop, which needs A's keys to tell which records are new
    // in B.
    rowsA[key] = row;
    const auto found = rowsB.find(key);
    if (found == rowsB.end()) {
      lines.push_back("removed record " + key + ": " + Describe(*a, row, names));
      continue;
    }
    const auto& columns = a->Columns();
    for (int32_t column = 0; column < static_cast<int32_t>(columns.size()); ++column) {
      const std::string& caption = columns[static_cast<size_t>(column)].caption;
      const auto other = columnsB.find(caption);
      // A column that B lacks was reported once above and is not repeated for every record.
      // Columns only B has are not compared either, since the walk follows A's columns.
      if (other == columnsB.end()) continue;
      const std::string before = Cell(*a, row, column, names);
      const std::string after = Cell(*b, found->second, other->second, names);
      // The shown texts are compared, so --ids decides whether names or numbers are set against
      // each other.
      if (before != after)
        lines.push_back("record " + key + ", " + caption + ": " + before + " -> " + after);
    }
  }
  for (int32_t row = 0; row < static_cast<int32_t>(keysB.size()); ++row) {
    const std::string& key = keysB[static_cast<size_t>(row)];
    if (!rowsA.count(key)) lines.push_back("added record " + key + ": " + Describe(*b, row, names));
  }
  // Nothing is printed until both tables have been compared in full, so an error on the way leaves
  // no partial list.
  for (const std::string& line : lines) out << line << "\n";
  return lines.empty() ? kSuccess : kFindings;
}

}  // namespace gameini
