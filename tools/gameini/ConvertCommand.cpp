/*
 * Moves a whole game between Traditional and Simplified text. RunConvert checks the options, sorts
 * the folder's .ini files into data files and text tables, and records in a Plan where each result
 * goes. ConvertOlder or ConvertNewer then loads every file, converts them in memory and only
 * afterwards saves them, updating the settings to match the new bytes. Characters that could not
 * be converted are gathered in one list on the way and printed at the end, where they also decide
 * the exit status.
 */
#include "tools/gameini/ConvertCommand.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "newer/data/SIniData.h"
#include "platform/CodePage.h"
#include "platform/FileError.h"
#include "platform/FileName.h"
#include "platform/PrivateProfile.h"
#include "platform/SafeFileWriter.h"
#include "tools/gameini/Arguments.h"
#include "tools/gameini/ExitStatus.h"
#include "tools/gameini/FileScan.h"
#include "tools/gameini/NewerTable.h"
#include "tools/gameini/OlderConversion.h"
#include "tools/gameini/OlderTable.h"
#include "tools/gameini/Output.h"
#include "tools/gameini/Progress.h"
#include "tools/gameini/RunError.h"
#include "tools/gameini/TableOpener.h"

namespace gameini {
namespace {

namespace fs = std::filesystem;

// Only ASCII letters are folded, whatever the locale, so "A.Ini" is accepted.
bool IsIniName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return end == ".ini";
}

// Asks whether both paths lead to the same file or folder, however they are spelled. A path that
// does not exist gives false, not an error.
bool SamePath(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// Looks at the content, so a text table is recognised under whatever name it has.
bool IsTextTableFile(const std::string& path) { return StartsWithTextSection(ReadInput(path)); }

// What one run converts: the data files and text tables, where each goes, and the settings.
struct Plan {
  std::vector<std::string> dataFiles;
  std::vector<std::string> textTables;
  // The settings file that receives the new flags: the game's own when converting in place, the
  // copy in the output folder otherwise.
  std::string settingsTarget;
  std::string outFolder;  // empty: in place

  // Keeps only the file name, so a text table from another folder lands beside the rest: with
  // outFolder "out", "/game/a.ini" becomes "out/a.ini". In place, the path comes back unchanged.
  std::string Target(const std::string& path) const {
    return outFolder.empty() ? path : outFolder + "/" + platform::FileNameOf(path);
  }
};

// Runs save on the target but names the source file in the error, since that is the file the user
// knows. Only FileError is translated; other exceptions pass through.
void Write(const std::string& path, const std::string& target, auto&& save) {
  try {
    save(target);
  } catch (const platform::FileError& error) {
    throw RunError(std::string("cannot write the converted file: ") + error.what(), path);
  }
}

// Section, key and value go through as they are, so callers convert non-ASCII text to GBK first.
void WriteSetting(const std::string& settings, const std::string& section, const std::string& key,
                  const std::string& value) {
  try {
    platform::WriteProfileString(settings, section, key, value);
  } catch (const platform::FileError& error) {
    throw RunError(error.what(), settings);
  }
}

// Works in three passes: load all, convert all, save all. A file that cannot be loaded therefore
// stops the run before any converted file is written.
void ConvertOlder(const GameSetup& setup, const Plan& plan, bool toSimplified,
                  std::vector<ScriptLoss>& losses, std::ostream& err) {
  // One flag covers the whole older game, so a game already in the wanted script is refused. Going
  // on would run the conversion over text that is already converted.
  if (OlderSimplifiedEdition(setup.settingsPath) == toSimplified)
    throw RunError(std::string("the settings already say the ") +
                       (toSimplified ? "Simplified" : "Traditional") + " edition",
                   setup.settingsPath);
  // The data files are opened with no text table path, since the conversion works on stored text
  // and not on looked-up names. The path is cleared in a copy because the caller's setup must keep
  // it.
  GameSetup withoutNames = setup;
  withoutNames.textTablePath.clear();
  std::vector<std::unique_ptr<OlderTable>> tables;
  for (const std::string& path : plan.dataFiles)
    tables.push_back(std::make_unique<OlderTable>(path, withoutNames));
  std::vector<std::unique_ptr<older::SIniFile>> texts;
  for (const std::string& path : plan.textTables) {
    auto table = std::make_unique<older::SIniFile>();
    // A result of 0 means nothing was loaded, which is treated as a failure.
    if (table->LoadTextTable(path) == 0) throw RunError("cannot be read as a text table", path);
    texts.push_back(std::move(table));
  }
  // The bar counts conversions only; the saves that follow are not part of the total.
  Progress progress(err, static_cast<long>(tables.size() + texts.size()));
  long done = 0;
  for (auto& table : tables) {
    ConvertOlderDataFile(*table, toSimplified, losses);
    progress.Step(++done);
  }
  for (auto& table : texts) {
    ConvertOlderTextTable(*table, toSimplified, losses);
    progress.Step(++done);
  }
  // From here on files change on disk, so everything that can fail in loading or converting has to
  // stay above this point.
  for (auto& table : tables)
    Write(table->Path(), plan.Target(table->Path()),
          [&](const std::string& target) { table->File().Save(target); });
  for (auto& table : texts)
    Write(table->path, plan.Target(table->path),
          [&](const std::string& target) { table->SaveTextTable(target); });
  // The flag is written last, so a failed save leaves the settings with their former edition.
  WriteSetting(plan.settingsTarget, "OrvoEdit", platform::Utf8ToGbk("简体中文版"),
               toSimplified ? "1" : "0");
}

// Unlike the older edition, each file has its own Language here, so a game may be partly converted
// already and each file is judged by itself.
void ConvertNewer(const GameSetup& setup, const Plan& plan, bool toSimplified,
                  std::vector<ScriptLoss>& losses, std::ostream& out, std::ostream& err) {
  // Every text table below is given the address of app. It is declared before them so that it is
  // destroyed after them.
  newer::SAppState app;
  app.m_strIniPath = setup.settingsPath;
  GameSetup withoutNames = setup;
  withoutNames.textTablePath.clear();
  std::vector<std::unique_ptr<NewerTable>> tables;
  for (const std::string& path : plan.dataFiles)
    tables.push_back(std::make_unique<NewerTable>(path, withoutNames));
  std::vector<std::unique_ptr<newer::SIniData>> texts;
  for (const std::string& path : plan.textTables) {
    auto table = std::make_unique<newer::SIniData>(&app);
    if (table->LoadTextTable(path, 1) == 0) throw RunError("cannot be read as a text table", path);
    texts.push_back(std::move(table));
  }
  // Language 1: the file holds Big5 Traditional text; 0: GBK Simplified.
  const int32_t source = toSimplified ? 1 : 0;
  Progress progress(err, static_cast<long>(tables.size() + texts.size()));
  long done = 0;
  // Data files and text tables share this step; place turns a loss into words that say where in
  // the file it happened.
  const auto convert = [&](newer::SIniData& data, const auto& place) {
    // A file already in the target script is not converted again, but it stays in the list to be
    // saved, so the output folder still gets a complete game.
    if (data.language != source) {
      out << data.path << ": already " << (toSimplified ? "Simplified" : "Traditional")
          << " (Language), copied as it is\n";
      return;
    }
    newer::SConversionReport report;
    if (toSimplified)
      data.ConvertToSimplified(report);
    else
      data.ConvertToTraditional(report);
    // The report's losses are copied out with the file's path, because the report itself ends with
    // this call.
    for (const newer::SConversionLoss& loss : report.losses)
      losses.push_back({data.path, place(loss), loss.source, loss.mapped, loss.question});
  };
  for (auto& table : tables) {
    // The row name is stored in GBK and the output is UTF-8, hence the conversion. The suffix
    // tells a loss in a key or a comment from one in the value.
    convert(table->Data(), [&](const newer::SConversionLoss& loss) {
      return "record " + platform::GbkToUtf8(loss.row) + ", column \"" +
             table->CaptionOfKey(loss.key) + "\"" +
             (loss.field == newer::SConversionLoss::kKey       ? " (key)"
              : loss.field == newer::SConversionLoss::kComment ? " (comment)"
                                                               : "");
    });
    progress.Step(++done);
  }
  for (auto& table : texts) {
    convert(*table, [](const newer::SConversionLoss& loss) {
      return "text id " + std::to_string(loss.id);
    });
    progress.Step(++done);
  }
  // Plain pointers into the objects that tables and texts own, so neither list may change while
  // this one is in use.
  std::vector<newer::SIniData*> all;
  for (auto& table : tables) all.push_back(&table->Data());
  for (auto& table : texts) all.push_back(table.get());
  for (newer::SIniData* data : all) {
    Write(data->path, plan.Target(data->path),
          [&](const std::string& target) { data->Save(target); });
    // Language is written straight after its own file is saved. If a later save fails, the files
    // already done still have settings that match their bytes.
    WriteSetting(plan.settingsTarget, platform::Utf8ToGbk(data->fileName), "Language",
                 toSimplified ? "0" : "1");
  }
}

}  // namespace

const char* const kConvertHelp =
    "Usage: gameini convert GAME_DIR --to simplified|traditional (-o OUT_DIR | --in-place)\n"
    "                       [--edition older|newer] [--settings FILE] [--text-table FILE]\n"
    "\n"
    "Moves a game between the Traditional (Big5) and the Simplified (GBK) edition: every .ini\n"
    "data file of GAME_DIR, the text table and the settings (the older edition's flag, the\n"
    "newer edition's Language of each file), with the editors' phrase-aware conversions.\n"
    "Every character that could not be converted is listed with its file, record and column\n"
    "(or text id); the exit status is then 1. A progress bar shows on a terminal.\n"
    "\n"
    "  --to SCRIPT        simplified or traditional\n"
    "  -o, --output DIR   write the converted files and a copy of the settings into DIR\n"
    "  --in-place         rewrite the files where they are (each safely)\n"
    "  --edition, --settings, --text-table   as for check\n";

// All option errors are raised before the output folder is created or a file is written. Returns
// kFindings when a character was lost, although the converted files are written all the same.
int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<OptionSpec> specs = SetupOptionSpecs();
  specs.push_back({"to", 0, true});
  specs.push_back({"output", 'o', true});
  specs.push_back({"in-place", 0, false});
  const Arguments arguments(args, specs);
  if (arguments.WantsHelp()) {
    out << kConvertHelp;
    return kSuccess;
  }
  if (arguments.Positional().size() != 1) throw RunError("convert takes one GAME_DIR (see --help)");
  const std::string to = arguments.Value("to");
  if (to != "simplified" && to != "traditional")
    throw RunError("--to must be simplified or traditional");
  const bool toSimplified = to == "simplified";
  // Equal answers mean both options or neither, and both cases are refused.
  if (arguments.Has("output") == arguments.Has("in-place"))
    throw RunError("give either -o OUT_DIR or --in-place");
  const std::string folder = arguments.Positional()[0];
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw RunError("is not a folder", folder);
  const GameSetup setup = FindFolderSetup(SetupOptionsFrom(arguments), folder);

  Plan plan;
  if (arguments.Has("output")) {
    plan.outFolder = arguments.Value("output");
    // Tested before the folder is created; an output folder that does not exist yet compares as
    // different and passes.
    if (SamePath(plan.outFolder, folder))
      throw RunError("OUT_DIR is GAME_DIR: use --in-place to convert in place");
    fs::create_directories(plan.outFolder, error);
    if (error) throw RunError(error.message(), plan.outFolder);
  }
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && IsIniName(entry.path().filename().string()))
      paths.push_back(entry.path().string());
  }
  // Sorted so that files, messages and losses come in the same order on every run.
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    // The settings file is not a table; its entries are updated separately.
    if (SamePath(path, setup.settingsPath)) continue;
    (IsTextTableFile(path) ? plan.textTables : plan.dataFiles).push_back(path);
  }
  // The table may lie outside the folder. It is added only if it exists and is not among the paths
  // already, since a second entry would convert the same file twice.
  const bool textTableOutside =
      !setup.textTablePath.empty() && fs::exists(setup.textTablePath, error) &&
      std::none_of(paths.begin(), paths.end(),
                   [&](const std::string& path) { return SamePath(path, setup.textTablePath); });
  if (textTableOutside) plan.textTables.push_back(setup.textTablePath);

  plan.settingsTarget = setup.settingsPath;
  // The settings are copied before the conversion because WriteSetting edits single entries of the
  // target. The game's own settings stay as they are, and a game without a settings file starts
  // from an empty copy.
  if (!plan.outFolder.empty()) {
    plan.settingsTarget = plan.Target(setup.settingsPath);
    const std::string settings =
        fs::exists(setup.settingsPath, error) ? ReadInput(setup.settingsPath) : std::string();
    WriteResult(plan.settingsTarget, settings, out);
  }

  std::vector<ScriptLoss> losses;
  if (setup.edition == Edition::kOlder)
    ConvertOlder(setup, plan, toSimplified, losses, err);
  else
    ConvertNewer(setup, plan, toSimplified, losses, out, err);
  // The copied settings name the copied text table, beside them.
  if (!plan.outFolder.empty() && !setup.textTablePath.empty() &&
      fs::exists(setup.textTablePath, error))
    WriteSetting(plan.settingsTarget, setup.edition == Edition::kOlder ? "OrvoEdit" : "PelkIni",
                 "TermText", platform::Utf8ToGbk(platform::FileNameOf(setup.textTablePath)));

  for (const ScriptLoss& loss : losses) out << DescribeLoss(loss, toSimplified) << "\n";
  const size_t files = plan.dataFiles.size() + plan.textTables.size();
  out << files << " file" << (files == 1 ? "" : "s") << " converted to the "
      << (toSimplified ? "Simplified" : "Traditional") << " edition";
  if (!losses.empty())
    out << "; " << losses.size() << " character" << (losses.size() == 1 ? "" : "s")
        << " could not be converted";
  out << "\n";
  return losses.empty() ? kSuccess : kFindings;
}

}  // namespace gameini
