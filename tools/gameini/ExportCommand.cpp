/*
 * Turns a game data file into tab-separated, comma-separated or JSON text and sends it to a stream
 * or a file. RunExport reads the options, settles the format and the file's name, opens the table
 * and gives WriteExport a function that takes each piece of text. WriteExport emits the header,
 * then has threads turn separate blocks of rows into text and hands the blocks over in row order,
 * whichever thread finishes first.
 */
#include "tools/gameini/ExportCommand.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>

#include "platform/FileName.h"
#include "platform/Parallel.h"
#include "tools/gameini/Arguments.h"
#include "tools/gameini/DelimitedText.h"
#include "tools/gameini/ExitStatus.h"
#include "tools/gameini/JsonText.h"
#include "tools/gameini/NamedCopy.h"
#include "tools/gameini/Output.h"
#include "tools/gameini/RunError.h"
#include "tools/gameini/TableFormat.h"
#include "tools/gameini/TableOpener.h"

namespace gameini {
namespace {

// A template because the header holds std::string and the shown cells are string_view. It adds no
// line break: WriteExport puts the separators between rows.
template <class Text>
void AppendJsonRow(std::span<const Text> fields, std::string& out) {
  out += "[";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ",";
    out += JsonString(fields[i]);
  }
  out += "]";
}

// Rows are shown a block at a time, each thread its own blocks, so that the display conversion
// runs in large batches while the memory for shown cells and their text stays small.
constexpr int32_t kBlockRows = 4096;

// The export of `table` handed to `write` a piece at a time, in order.
void WriteExport(GameTable& table, TableFormat format, bool names,
                 const std::function<void(std::string_view)>& write) {
  const int32_t rows = table.RowCount();
  // One more than the table's columns, for the section name that opens a row. The cells of a block
  // lie flat, so row r of it starts at r * width.
  const size_t width = table.Columns().size() + 1;
  const bool json = format == TableFormat::kJson;
  const DelimitedText delimited(format == TableFormat::kCsv ? ',' : '\t');
  std::string text;
  const std::vector<std::string> header = HeaderRow(table);
  if (json) {
    text += "{\"columns\":";
    AppendJsonRow(std::span<const std::string>(header), text);
    text += ",\n\"rows\":[";
  } else {
    delimited.AppendRow(header, text);
  }
  // The header goes out before the row loop, so a table without rows still gives complete text: in
  // JSON an empty rows array, closed by the last write.
  write(text);

  // What one thread needs for its block. Blocks built at the same time share no scratch or buffer,
  // and the next round reuses them.
  struct Part {
    std::unique_ptr<GameTable::RowScratch> scratch;
    std::vector<std::string_view> cells;
    std::string text;
  };
  const size_t threads = table.ShowsRowsAtOnce(names)
                             ? platform::ThreadsFor(static_cast<size_t>(rows), kBlockRows, 2)
                             : 1;
  std::vector<Part> parts(threads);
  for (Part& part : parts) part.scratch = table.NewRowScratch();
  // Rows taken in one round. With 10000 rows and 2 threads the stride is 8192: the first round
  // builds rows 0 to 4095 and 4096 to 8191, the second has busy 1 and builds the last 1808.
  const int32_t stride = kBlockRows * static_cast<int32_t>(threads);
  for (int32_t first = 0; first < rows; first += stride) {
    const size_t busy = std::min<size_t>(
        threads, static_cast<size_t>((rows - first + kBlockRows - 1) / kBlockRows));
    platform::RunAtOnce(busy, [&](size_t at) {
      Part& part = parts[at];
      const int32_t begin = first + static_cast<int32_t>(at) * kBlockRows;
      const int32_t count = std::min(kBlockRows, rows - begin);
      table.ShownRowViews(begin, count, names, *part.scratch, part.cells);
      part.text.clear();
      for (int32_t r = 0; r < count; ++r) {
        const std::span<const std::string_view> row(
            part.cells.data() + static_cast<size_t>(r) * width, width);
        if (json) {
          // Only the first row of the whole table goes without a comma. The test uses the row's
          // place in the table, not in its block, so that the blocks join up.
          part.text += begin + r == 0 ? "\n" : ",\n";
          AppendJsonRow(row, part.text);
        } else {
          delimited.AppendRow(row, part.text);
        }
      }
    });
    // Written by the calling thread in block order, before the next round clears these buffers.
    for (size_t at = 0; at < busy; ++at) write(parts[at].text);
  }
  if (json) write("]}\n");
}

// Git hands a textconv filter a temporary copy named "XXXXXX_" and the file's own name.
std::string WithoutGitTempPrefix(const std::string& name) {
  // A name of 7 characters or fewer is left alone, so stripping never leaves an empty name.
  // "a1B2c3_items.ini" becomes "items.ini"; "my_items.ini" stays, as its seventh character is not
  // "_".
  if (name.size() <= 7 || name[6] != '_') return name;
  for (size_t i = 0; i < 6; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return name;
  }
  return name.substr(7);
}

}  // namespace

const char* const kExportHelp =
    "Usage: gameini export FILE [-o OUT] [--format tsv|csv|json] [--ids] [--name NAME]\n"
    "                      [--git-temp]\n"
    "                      [--edition older|newer] [--settings FILE] [--text-table FILE]\n"
    "\n"
    "Writes the data file FILE as UTF-8 text, one row per record: first the record's section\n"
    "name, then every column under its caption, as the editors' grids show it. Columns of an\n"
    "entity category show the name the text table holds for the id (an id it lacks shows as\n"
    "its number).\n"
    "\n"
    "  -o, --output OUT   write to OUT (safely: a failed write leaves it as it was) instead of\n"
    "                     standard output\n"
    "  --format FORMAT    tsv (default), csv or json; a .csv or .json OUT chooses it too\n"
    "  --ids              keep the numbers of category columns instead of names\n"
    "  --name NAME        the data file's name in the settings (default: FILE's own name)\n"
    "  --git-temp         FILE is a temporary copy git made for a textconv filter, named\n"
    "                     XXXXXX_ and the real name: the real name is used\n"
    "  --edition E        older (orvoini's files) or newer (pelkini's files); by default the\n"
    "                     edition whose settings file describes FILE\n"
    "  --settings FILE    the settings file (OrvoIni.ini or Pelkini.ini) to read columns,\n"
    "                     edition flag and text table from; by default the programs' own\n"
    "  --text-table FILE  the text table; by default the one the settings name\n";

int RunExport(const std::vector<std::string>& args, std::ostream& out) {
  std::vector<OptionSpec> specs = SetupOptionSpecs();
  specs.push_back({"output", 'o', true});
  specs.push_back({"format", 0, true});
  specs.push_back({"ids", 0, false});
  specs.push_back({"name", 0, true});
  specs.push_back({"git-temp", 0, false});
  const Arguments arguments(args, specs);
  if (arguments.WantsHelp()) {
    out << kExportHelp;
    return kSuccess;
  }
  if (arguments.Positional().size() != 1) throw RunError("export takes one FILE (see --help)");
  const std::string output = arguments.Value("output");
  const TableFormat format = ChooseFormat(arguments.Value("format"), output);
  const std::string& file = arguments.Positional()[0];
  std::string name = arguments.Value("name");
  if (name.empty() && arguments.Has("git-temp"))
    name = WithoutGitTempPrefix(platform::FileNameOf(file));
  // Declared before the table, so it outlives the table opened from its path.
  const NamedCopy copy(file, name);
  auto table = OpenGameTable(copy.Path(), SetupOptionsFrom(arguments));
  const bool names = !arguments.Has("ids");
  if (output.empty() || output == "-") {
    WriteExport(*table, format, names, [&out](std::string_view piece) {
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    return kSuccess;
  }
  // The whole text is gathered before the output file is touched, so an export that throws midway
  // leaves that file alone.
  std::string text;
  WriteExport(*table, format, names, [&text](std::string_view piece) { text += piece; });
  // An export never writes through a link that stands where its file goes.
  WriteResult(output, text, out, platform::Links::kRefuse);
  return kSuccess;
}

}  // namespace gameini
