#include "tools/gameini/ExportCommand.h"

#include <algorithm>
#include <span>

#include "platform/FileName.h"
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

void AppendJsonRow(std::span<const std::string> fields, std::string& out) {
  out += "[";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ",";
    out += JsonString(fields[i]);
  }
  out += "]";
}

// Rows are shown a block at a time, so that the display conversion runs in large batches while
// the memory for shown cells stays small.
constexpr int32_t kBlockRows = 32768;

std::string ExportText(GameTable& table, TableFormat format, bool names) {
  const int32_t rows = table.RowCount();
  const size_t width = table.Columns().size() + 1;
  std::string text;
  text.reserve(static_cast<size_t>(rows) * width * 8);
  const bool json = format == TableFormat::kJson;
  const DelimitedText delimited(format == TableFormat::kCsv ? ',' : '\t');
  if (json) {
    text += "{\"columns\":";
    AppendJsonRow(HeaderRow(table), text);
    text += ",\n\"rows\":[";
  } else {
    delimited.AppendRow(HeaderRow(table), text);
  }
  std::vector<std::string> cells;
  for (int32_t first = 0; first < rows; first += kBlockRows) {
    const int32_t count = std::min(kBlockRows, rows - first);
    table.ShownRows(first, count, names, cells);
    for (int32_t r = 0; r < count; ++r) {
      const std::span<const std::string> row(cells.data() + static_cast<size_t>(r) * width, width);
      if (json) {
        text += first + r == 0 ? "\n" : ",\n";
        AppendJsonRow(row, text);
      } else {
        delimited.AppendRow(row, text);
      }
    }
  }
  if (json) text += "]}\n";
  return text;
}

// Git hands a textconv filter a temporary copy named "XXXXXX_" and the file's own name.
std::string WithoutGitTempPrefix(const std::string& name) {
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
  const NamedCopy copy(file, name);
  auto table = OpenGameTable(copy.Path(), SetupOptionsFrom(arguments));
  // An export never writes through a link that stands where its file goes.
  WriteResult(output, ExportText(*table, format, !arguments.Has("ids")), out,
              platform::Links::kRefuse);
  return kSuccess;
}

}  // namespace gameini
