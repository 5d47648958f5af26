/*
 * Compares an edited table with the data file cell by cell and stores what differs. RunImport
 * first gathers changes and misfits without altering a cell, and goes on to store and save only
 * when there are no misfits and it is not a dry run. Lines are matched to records and fields to
 * columns by position, so header, record count, field count and record id are checked before a
 * cell is compared. A fault of the whole input is thrown as RunError, while misfits of single
 * records are collected and reported together.
 */
#include "tools/gameini/ImportCommand.h"

#include "platform/Decimal.h"
#include "platform/FileError.h"
#include "tools/gameini/Arguments.h"
#include "tools/gameini/DelimitedText.h"
#include "tools/gameini/ExitStatus.h"
#include "tools/gameini/Output.h"
#include "tools/gameini/RunError.h"
#include "tools/gameini/TableFormat.h"
#include "tools/gameini/TableOpener.h"

namespace gameini {
namespace {

// An edit that passed its check, held until the whole table has been checked. Only `stored` goes
// into the data file; the two texts are for the listing.
struct CellChange {
  int32_t row;
  int32_t column;
  std::string before;  // as shown
  std::string after;   // as typed
  std::string stored;
};

// `line` is a line of the imported table, so that the user can find the value there.
struct Misfit {
  long line;
  std::string where;
  std::string reason;
};

std::string Join(const std::vector<std::string>& fields) {
  std::string text;
  for (const std::string& field : fields) text += (text.empty() ? "" : ", ") + field;
  return text;
}

// Left in place, the mark would become part of the first header field and the header would not
// match. The result is a view into the caller's text.
std::string_view WithoutBom(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

}  // namespace

const char* const kImportHelp =
    "Usage: gameini import FILE TABLE [--dry-run] [--format tsv|csv]\n"
    "                      [--edition older|newer] [--settings FILE] [--text-table FILE]\n"
    "\n"
    "Stores the cells of TABLE, an export of FILE edited in a spreadsheet (UTF-8, tab- or\n"
    "comma-separated, same header, same records in the same order), back into FILE. Every value\n"
    "is checked against its column first: a whole number or a number for numeric columns, a\n"
    "number or a name the text table holds for the column's category for category columns, a\n"
    "text the file's code page can hold for text columns. If any value does not fit, nothing is\n"
    "changed and each misfit is reported with its line, record and column (exit status 1).\n"
    "Otherwise FILE is written safely and every changed cell is listed. A cell left as exported\n"
    "keeps its bytes, so importing an unedited export leaves FILE as it was.\n"
    "\n"
    "  --dry-run          check and list the changes, write nothing\n"
    "  --format FORMAT    tsv or csv; by default csv for a .csv TABLE, tsv otherwise\n"
    "  --edition, --settings, --text-table   as for export\n";

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<OptionSpec> specs = SetupOptionSpecs();
  specs.push_back({"dry-run", 0, false});
  specs.push_back({"format", 0, true});
  const Arguments arguments(args, specs);
  if (arguments.WantsHelp()) {
    out << kImportHelp;
    return kSuccess;
  }
  if (arguments.Positional().size() != 2)
    throw RunError("import takes FILE and TABLE (see --help)");
  const std::string& tablePath = arguments.Positional()[1];
  const TableFormat format = ChooseFormat(arguments.Value("format"), tablePath);
  // Refused here, before either file is read.
  if (format == TableFormat::kJson) throw RunError("import reads tsv or csv, not json");
  const std::string bytes = ReadInput(tablePath);
  auto table = OpenGameTable(arguments.Positional()[0], SetupOptionsFrom(arguments));

  std::vector<DelimitedText::Row> rows =
      DelimitedText(format == TableFormat::kCsv ? ',' : '\t').Parse(WithoutBom(bytes), tablePath);
  // Spreadsheets may leave empty lines after the last row.
  while (!rows.empty() && rows.back().fields.size() == 1 && rows.back().fields[0].empty())
    rows.pop_back();
  const std::vector<std::string> header = HeaderRow(*table);
  if (rows.empty()) throw RunError("no header row", tablePath, 1);
  // Captions must agree in number and order, because cells below are matched to columns by index
  // alone.
  if (rows[0].fields != header)
    throw RunError(
        "the header does not match the columns of " + table->Path() + ": expected " + Join(header),
        tablePath, rows[0].line);
  const int32_t records = table->RowCount();
  // The header is one of the rows, so 3 records need 4 rows.
  if (static_cast<int64_t>(rows.size()) - 1 != records)
    throw RunError("has " + platform::FormatInt(static_cast<int64_t>(rows.size()) - 1) +
                       " records, " + table->Path() + " has " + platform::FormatInt(records) +
                       ": import changes cells, it does not add or remove records",
                   tablePath);

  const auto& columns = table->Columns();
  std::vector<CellChange> changes;
  std::vector<Misfit> misfits;
  for (int32_t row = 0; row < records; ++row) {
    const DelimitedText::Row& input = rows[static_cast<size_t>(row) + 1];
    const std::string id = table->RecordId(row);
    // This check comes before the others because they index the fields: with fewer than the header
    // has, fields[column + 1] could run past the end.
    if (input.fields.size() != header.size()) {
      misfits.push_back({input.line, "record " + id,
                         "has " + platform::FormatInt(static_cast<int64_t>(input.fields.size())) +
                             " fields, the header " +
                             platform::FormatInt(static_cast<int64_t>(header.size()))});
      continue;
    }
    // Catches rows that were sorted or moved, which the count cannot show. The rest of the record
    // is skipped, since its cells would be compared with those of another record.
    if (input.fields[0] != id) {
      misfits.push_back({input.line, "record " + input.fields[0],
                         "the file has record " + id + " in this place"});
      continue;
    }
    for (int32_t column = 0; column < static_cast<int32_t>(columns.size()); ++column) {
      const std::string& text = input.fields[static_cast<size_t>(column) + 1];
      const bool present = table->HasCell(row, column);
      const std::string shown = present ? table->Shown(row, column, true) : std::string();
      // An export may show a category cell by name or by number, so either form counts as
      // unedited. Skipping it here, before Fit, keeps its stored bytes and spares values that Fit
      // would refuse.
      if (text == shown || (present && text == table->Shown(row, column, false))) continue;
      const std::string where =
          "record " + id + ", column \"" + columns[static_cast<size_t>(column)].caption + "\"";
      // An empty field for an absent cell was accepted above, so here something was typed where
      // there is no line to hold it.
      if (!present) {
        misfits.push_back({input.line, where, "the record has no key line for this column"});
        continue;
      }
      CellFit fit = table->Fit(row, column, text);
      if (!fit.fits) {
        misfits.push_back({input.line, where, fit.reason});
        continue;
      }
      // A different text can still mean the same bytes: " 12" typed for a category value stored as
      // "12" is trimmed to "12" and is no change.
      if (fit.stored != table->Stored(row, column))
        changes.push_back({row, column, shown, text, std::move(fit.stored)});
    }
  }
  // Returning here, before the first Store, is what makes the import all or nothing.
  if (!misfits.empty()) {
    for (const Misfit& misfit : misfits)
      err << tablePath << ":" << misfit.line << ": " << misfit.where << ": " << misfit.reason
          << "\n";
    err << "gameini: nothing imported: " << misfits.size() << " value"
        << (misfits.size() == 1 ? " does" : "s do") << " not fit\n";
    return kFindings;
  }
  for (const CellChange& change : changes) {
    out << "record " << table->RecordId(change.row) << ", column \""
        << columns[static_cast<size_t>(change.column)].caption << "\": " << change.before << " -> "
        << change.after << "\n";
  }
  const bool dryRun = arguments.Has("dry-run");
  out << changes.size() << " cell" << (changes.size() == 1 ? "" : "s")
      << (dryRun ? " would change" : " changed") << "\n";
  // Without changes Save is not called, so an unedited export does not even rewrite the file.
  if (dryRun || changes.empty()) return kSuccess;
  for (const CellChange& change : changes) table->Store(change.row, change.column, change.stored);
  try {
    table->Save();
  } catch (const platform::FileError& error) {
    // Callers then have one error type to handle, with the data file's path attached.
    throw RunError(error.what(), table->Path());
  }
  return kSuccess;
}

}  // namespace gameini
