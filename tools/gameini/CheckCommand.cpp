/*
 * Checks one game folder and reports what it finds as text or JSON. RunCheck finds the setup,
 * lists the folder's .ini files and passes the settings, the text tables and the data files to a
 * GameCheck, which appends to one shared list of findings. Data files go through two stages: a
 * scan of the raw bytes, then an opening as a table to look up the text ids behind category
 * values. Problems inside a data file become findings, while a file that cannot be read at all
 * ends the run with a RunError.
 */
#include "tools/gameini/CheckCommand.h"

#include <algorithm>
#include <filesystem>

#include "platform/CodePage.h"
#include "platform/Decimal.h"
#include "platform/PrivateProfile.h"
#include "platform/WholeFile.h"
#include "tools/gameini/Arguments.h"
#include "tools/gameini/ExitStatus.h"
#include "tools/gameini/FileScan.h"
#include "tools/gameini/JsonText.h"
#include "tools/gameini/NewerTable.h"
#include "tools/gameini/OlderTable.h"
#include "tools/gameini/RunError.h"
#include "tools/gameini/TableOpener.h"

namespace gameini {
namespace {

namespace fs = std::filesystem;

// Lower-cases ASCII letters only, so the result does not depend on the locale: "A.INI" passes and
// "a.ini.bak" does not.
bool IsIniName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
  return end == ".ini";
}

// Compares the files themselves and not the spelling, so "dir/a.ini" and "dir/./a.ini" match. An
// error, such as a path that does not exist, counts as different.
bool SamePath(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// The view points into the file's bytes, so the FileBytes must outlive it. A file that could not
// be read gives an empty view.
std::string_view View(const platform::FileBytes& file) {
  return file ? std::string_view(file->view()) : std::string_view();
}

// A file that starts with a UTF-8 byte order mark is checked as a data file.
bool IsTextTable(std::string_view bytes) {
  return bytes.substr(0, 3) != "\xEF\xBB\xBF" && StartsWithTextSection(bytes);
}

// Keeps references to the setup and the findings, so both must outlive it. The text table caches
// are members because they have to last from one data file to the next.
class GameCheck {
 public:
  GameCheck(const GameSetup& setup, std::vector<Finding>& findings)
      : setup_(setup), findings_(findings) {}

  // The older edition has one script for the whole game. The newer one sets Language per file, in
  // a section named after the file in GBK; a missing entry reads as 1, which means Big5.
  platform::CodePage PageOf(const std::string& path) const {
    if (setup_.edition == Edition::kOlder)
      return OlderSimplifiedEdition(setup_.settingsPath) ? platform::CodePage::Gbk
                                                         : platform::CodePage::Big5;
    const std::string section = platform::Utf8ToGbk(fs::path(path).filename().string());
    return platform::GetProfileInt(setup_.settingsPath, section, "Language", 1) != 0
               ? platform::CodePage::Big5
               : platform::CodePage::Gbk;
  }

  void Settings() {
    const platform::FileBytes file = platform::ReadWholeFile(setup_.settingsPath);
    // A settings file that cannot be read adds no finding.
    if (!file) return;
    ScanFile(setup_.settingsPath, View(file), platform::CodePage::Gbk, FileRole::kSettings, 0,
             setup_.edition == Edition::kOlder ? "String" : "", findings_);
  }

  void TextTable(const std::string& path, const platform::FileBytes& file) {
    ScanFile(path, View(file), PageOf(path), FileRole::kTextTable, 0, {}, findings_);
  }

  // The scan runs first because the table check needs its header lines, and because its findings
  // decide whether a failed opening is worth reporting.
  void DataFile(const std::string& path, const platform::FileBytes& file) {
    const std::string_view bytes = View(file);
    // The older edition takes the column count from the settings, where a missing Count reads as
    // -1 and is raised to 0. The newer one takes it from the keys of the file's first section.
    const int columns =
        setup_.edition == Edition::kOlder
            ? std::max(0, platform::GetProfileInt(setup_.settingsPath,
                                                  fs::path(path).filename().string(), "Count", -1))
            : FirstSectionKeyCount(bytes);
    // The list already holds the findings of earlier files, so its size is noted to search only
    // the new ones. With 5 findings before and 2 from this scan, only entries 5 and 6 are looked
    // at.
    const size_t before = findings_.size();
    const ScanResult scan =
        ScanFile(path, bytes, PageOf(path), FileRole::kDataFile, columns, {}, findings_);
    const bool tooManyKeys =
        std::any_of(findings_.begin() + static_cast<std::ptrdiff_t>(before), findings_.end(),
                    [](const Finding& finding) { return finding.kind == "too-many-keys"; });
    std::unique_ptr<GameTable> table;
    try {
      // Every data file is checked against the one text table, read once.
      if (setup_.edition == Edition::kOlder)
        table = std::make_unique<OlderTable>(path, setup_, &olderTexts_);
      else
        table = std::make_unique<NewerTable>(path, setup_, &newerTexts_);
    } catch (const RunError& error) {
      // A file with too many keys has been reported already, so its failure to open is not listed
      // a second time.
      if (!tooManyKeys)
        findings_.push_back({"unreadable", path, error.Line(), {}, {}, error.what()});
      return;
    }
    MissingIds(*table, scan);
  }

 private:
  // Walks every record but only the columns tied to a category, and adds one finding for each cell
  // whose text id has no name.
  void MissingIds(GameTable& table, const ScanResult& scan) {
    const auto& columns = table.Columns();
    std::vector<int32_t> categoryColumns;
    for (size_t c = 0; c < columns.size(); ++c) {
      // Category 0 or below marks a column without text ids.
      if (columns[c].category > 0) categoryColumns.push_back(static_cast<int32_t>(c));
    }
    if (categoryColumns.empty()) return;
    const int32_t rows = table.RowCount();
    for (int32_t row = 0; row < rows; ++row) {
      for (int32_t column : categoryColumns) {
        int64_t id = 0;
        // LacksName also fills in the id that the message below quotes.
        if (!table.LacksName(row, column, id)) continue;
        const long line = static_cast<size_t>(row) < scan.headerLines.size()
                              ? scan.headerLines[static_cast<size_t>(row)]
                              : 0;
        findings_.push_back({"missing-id", table.Path(), line, table.RecordId(row),
                             columns[static_cast<size_t>(column)].caption,
                             "value " + table.Stored(row, column) + " stands for text id " +
                                 platform::FormatInt(id) + ", which the text table lacks"});
      }
    }
  }

  const GameSetup& setup_;
  std::vector<Finding>& findings_;
  OlderTextTables olderTexts_;
  NewerTextTables newerTexts_;
};

// Writes one line per finding and then a summary, which appears even when nothing was found.
void PrintText(const std::vector<Finding>& findings, size_t files, std::ostream& out) {
  for (const Finding& finding : findings) {
    out << finding.file;
    // Findings without a known line carry 0, and the number is left out.
    if (finding.line > 0) out << ":" << finding.line;
    out << ": ";
    // Findings about a whole file or line have no record or column, so this part needs both.
    if (!finding.record.empty() && !finding.column.empty())
      out << "record " << finding.record << ", column \"" << finding.column << "\": ";
    out << finding.message << " [" << finding.kind << "]\n";
  }
  out << findings.size() << " finding" << (findings.size() == 1 ? "" : "s") << " in " << files
      << " file" << (files == 1 ? "" : "s") << "\n";
}

void PrintJson(const std::vector<Finding>& findings, size_t files, std::ostream& out) {
  out << "{\"files\":" << files << ",\"findings\":[";
  for (size_t i = 0; i < findings.size(); ++i) {
    const Finding& finding = findings[i];
    out << (i == 0 ? "\n" : ",\n") << "{\"kind\":" << JsonString(finding.kind)
        << ",\"file\":" << JsonString(finding.file) << ",\"line\":" << finding.line
        << ",\"record\":" << JsonString(finding.record)
        << ",\"column\":" << JsonString(finding.column)
        << ",\"message\":" << JsonString(finding.message) << "}";
  }
  out << "]}\n";
}

}  // namespace

const char* const kCheckHelp =
    "Usage: gameini check GAME_DIR [--json]\n"
    "                     [--edition older|newer] [--settings FILE] [--text-table FILE]\n"
    "\n"
    "Looks through the .ini files of GAME_DIR, its settings file and its text table for what\n"
    "breaks the game or an editor:\n"
    "  missing-id        a category value whose text id the text table lacks\n"
    "  text-id-order     text ids out of ascending order (the lookup needs them sorted)\n"
    "  text-id-repeated  a text id given twice\n"
    "  too-many-keys     a record with more key lines than the file has columns\n"
    "  invalid-bytes     a line holding bytes that are not GBK or Big5 characters\n"
    "  mixed-line-ends   LF and CR LF lines in one file\n"
    "  utf8-bom          a UTF-8 byte order mark hiding the first section header\n"
    "  value-cut         a settings value longer than the 259 bytes the programs read\n"
    "  unreadable        a data file the editors cannot open\n"
    "The settings file is --settings, else OrvoIni.ini or Pelkini.ini in GAME_DIR, else the\n"
    "programs' own for --edition.\n"
    "\n"
    "  --json             findings as JSON, for CI\n"
    "  --edition, --settings, --text-table   as for export\n"
    "\n"
    "Exit status: 0 nothing found, 1 findings, 2 could not run.\n";

// The checks run in a fixed order: settings, a text table from outside the folder, then the
// folder's files by name. Output is written only at the end, so a RunError on the way leaves no
// partial report.
int RunCheck(const std::vector<std::string>& args, std::ostream& out) {
  std::vector<OptionSpec> specs = SetupOptionSpecs();
  specs.push_back({"json", 0, false});
  const Arguments arguments(args, specs);
  if (arguments.WantsHelp()) {
    out << kCheckHelp;
    return kSuccess;
  }
  if (arguments.Positional().size() != 1) throw RunError("check takes one GAME_DIR (see --help)");
  const std::string folder = arguments.Positional()[0];
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw RunError("is not a folder", folder);
  const GameSetup setup = FindFolderSetup(SetupOptionsFrom(arguments), folder);

  std::vector<std::string> paths;
  // Subfolders are not entered. If the folder cannot be opened the loop runs zero times, which is
  // why the error is tested after it.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && IsIniName(entry.path().filename().string()))
      paths.push_back(entry.path().string());
  }
  if (error) throw RunError(error.message(), folder);
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(paths.begin(), paths.end());

  std::vector<Finding> findings;
  GameCheck check(setup, findings);
  size_t files = 0;
  if (fs::is_regular_file(setup.settingsPath, error)) {
    check.Settings();
    ++files;
  }
  // A text table inside the folder is met by the loop over paths, so only one from elsewhere needs
  // its own check here. Without this test it would be scanned and counted twice.
  const bool textTableOutside =
      !setup.textTablePath.empty() &&
      std::none_of(paths.begin(), paths.end(),
                   [&](const std::string& path) { return SamePath(path, setup.textTablePath); });
  if (textTableOutside) {
    const platform::FileBytes file = platform::ReadWholeFile(setup.textTablePath);
    if (!file) throw RunError("cannot be read", setup.textTablePath);
    check.TextTable(setup.textTablePath, file);
    ++files;
  }
  for (const std::string& path : paths) {
    // The settings were checked and counted above.
    if (SamePath(path, setup.settingsPath)) continue;
    const platform::FileBytes file = platform::ReadWholeFile(path);
    if (!file) throw RunError("cannot be read", path);
    ++files;
    // The content decides what a file is, not its name, so every text table in the folder is
    // scanned, even one the settings do not name.
    if (IsTextTable(View(file)))
      check.TextTable(path, file);
    else
      check.DataFile(path, file);
  }
  if (arguments.Has("json"))
    PrintJson(findings, files, out);
  else
    PrintText(findings, files, out);
  return findings.empty() ? kSuccess : kFindings;
}

}  // namespace gameini
