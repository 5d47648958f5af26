/*
 * Leads from command-line options to an open table, and from a table to its export rows. The
 * parsed options pass through FindSetup, whose edition decides which table class reads the file.
 * Header and record rows both put the record id first and then follow the column order, so their
 * fields line up.
 */
#include "tools/gameini/TableOpener.h"

#include "tools/gameini/NewerTable.h"
#include "tools/gameini/OlderTable.h"

namespace gameini {

std::vector<OptionSpec> SetupOptionSpecs() {
  return {{"edition", 0, true}, {"settings", 0, true}, {"text-table", 0, true}};
}

// These names must match the ones in SetupOptionSpecs.
SetupOptions SetupOptionsFrom(const Arguments& arguments) {
  return {arguments.Value("edition"), arguments.Value("settings"), arguments.Value("text-table")};
}

std::unique_ptr<GameTable> OpenGameTable(const std::string& path, const GameSetup& setup) {
  if (setup.edition == Edition::kOlder) return std::make_unique<OlderTable>(path, setup);
  return std::make_unique<NewerTable>(path, setup);
}

std::unique_ptr<GameTable> OpenGameTable(const std::string& path, const SetupOptions& options) {
  return OpenGameTable(path, FindSetup(options, path));
}

std::vector<std::string> HeaderRow(const GameTable& table) {
  std::vector<std::string> header{"section"};
  for (const TableColumn& column : table.Columns()) header.push_back(column.caption);
  return header;
}

std::vector<std::string> RecordRow(GameTable& table, int32_t row, bool names) {
  std::vector<std::string> fields;
  const int32_t columns = static_cast<int32_t>(table.Columns().size());
  fields.reserve(static_cast<size_t>(columns) + 1);
  fields.push_back(table.RecordId(row));
  // A missing cell becomes an empty field instead of being skipped, so a table with 3 columns
  // gives 4 fields in each row.
  for (int32_t column = 0; column < columns; ++column)
    fields.push_back(table.HasCell(row, column) ? table.Shown(row, column, names) : std::string());
  return fields;
}

}  // namespace gameini
