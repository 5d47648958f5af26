/*
 * Works out which edition a data file or folder belongs to, which settings file goes with it and
 * where its text table lies. FindSetup serves a single data file and FindFolderSetup a folder;
 * both let given options win and fill the rest from settings files. The text table comes last, as
 * finding it needs the edition and the settings path. Where the edition cannot be told, they throw
 * RunError instead of picking one.
 */
#include "tools/gameini/GameSetup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/CodePage.h"
#include "platform/FileName.h"
#include "platform/PrivateProfile.h"
#include "tools/gameini/RunError.h"

namespace gameini {
namespace {

namespace fs = std::filesystem;

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// Relies on Linux's /proc link to the running program; where that cannot be read, the working
// folder stands in.
std::string ExecutableFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

std::string ConfigFolder() {
  // An empty or relative XDG_CONFIG_HOME is ignored in favour of .config under HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.config";
}

// A settings file beside the installed programs (a portable copy) wins; otherwise each program
// keeps its settings in its own configuration folder.
std::string BesideOrConfig(const char* fileName, const char* program) {
  const std::string beside = ExecutableFolder() + "/" + fileName;
  std::error_code error;
  // With the error_code, a path that cannot be checked counts as absent instead of throwing. The
  // configuration path below is returned without a check that it exists.
  if (fs::is_regular_file(beside, error)) return beside;
  return ConfigFolder() + "/" + program + "/" + fileName;
}

Edition ParseEdition(const std::string& text) {
  if (text == "older") return Edition::kOlder;
  if (text == "newer") return Edition::kNewer;
  throw RunError("--edition must be older or newer, not \"" + text + "\"");
}

// The default -1 stands for a missing Count key, so a section without Count does not describe the
// file here, while for the newer edition FindSetup accepts the bare header.
bool DescribesOlder(const std::string& settings, const std::string& section) {
  return platform::GetProfileInt(settings, section, "Count", -1) != -1;
}

// A relative path counts from the settings file's folder, not the working folder: for
// /games/Pelkini.ini, "text/t.ini" becomes "/games/text/t.ini". An empty path stays empty instead
// of turning into the folder.
std::string Resolve(const std::string& settingsPath, const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  const std::string folder = platform::FolderOf(settingsPath);
  return folder == "." ? path : folder + "/" + path;
}

// The older program's name and section are both tried before the newer's, so a file with both
// sections counts as older.
Edition EditionOfSettings(const std::string& settings) {
  const std::string name = platform::FileNameOf(settings);
  if (EqualFolded(name, "OrvoIni.ini") || HasSettingsSection(settings, "OrvoEdit"))
    return Edition::kOlder;
  if (EqualFolded(name, "Pelkini.ini") || HasSettingsSection(settings, "PelkIni"))
    return Edition::kNewer;
  throw RunError("cannot tell which program " + settings +
                 " belongs to: give --edition older or --edition newer");
}

}  // namespace

std::string DefaultSettingsPath(Edition edition) {
  return edition == Edition::kOlder ? BesideOrConfig("OrvoIni.ini", "orvoini")
                                    : BesideOrConfig("Pelkini.ini", "pelkini");
}

// Compares header lines only, ignoring the case of A to Z. A file that cannot be opened yields no
// lines and so gives false, which lets FindSetup ask about a program that has no settings file.
bool HasSettingsSection(const std::string& settingsPath, const std::string& section) {
  std::ifstream in(settingsPath, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '[') continue;
    const size_t close = line.find(']');
    if (close != std::string::npos &&
        EqualFolded(std::string_view(line).substr(1, close - 1), section))
      return true;
  }
  return false;
}

// The stored path is GBK and is converted to UTF-8 before use. For the newer edition the word
// NULL, also the default for a missing key, means no table and gives an empty path.
std::string TextTableOf(Edition edition, const std::string& settingsPath) {
  if (edition == Edition::kOlder) {
    const std::string stored = platform::GetProfileString(settingsPath, "OrvoEdit", "TermText", "");
    return Resolve(settingsPath, platform::GbkToUtf8(stored));
  }
  const std::string stored =
      platform::GetProfileString(settingsPath, "PelkIni", "TermText", "NULL");
  if (stored == "NULL") return {};
  return Resolve(settingsPath, platform::GbkToUtf8(stored));
}

GameSetup FindSetup(const SetupOptions& options, const std::string& dataFile) {
  GameSetup setup;
  // The name is converted to GBK because section names are compared as the bytes stored in the
  // settings.
  const std::string section = platform::Utf8ToGbk(platform::FileNameOf(dataFile));
  if (!options.edition.empty()) {
    setup.edition = ParseEdition(options.edition);
    setup.settingsPath =
        options.settings.empty() ? DefaultSettingsPath(setup.edition) : options.settings;
  } else if (!options.settings.empty()) {
    setup.settingsPath = options.settings;
    setup.edition = EditionOfSettings(options.settings);
  } else {
    const std::string older = DefaultSettingsPath(Edition::kOlder);
    const std::string newer = DefaultSettingsPath(Edition::kNewer);
    const bool isOlder = DescribesOlder(older, section);
    const bool isNewer = HasSettingsSection(newer, section);
    // Equal flags mean that both programs or neither describe the file, which leaves nothing to
    // choose by.
    if (isOlder == isNewer)
      throw RunError(std::string(isOlder ? "both programs' settings describe the file"
                                         : "no program's settings describe the file") +
                         ": give --edition older or --edition newer",
                     dataFile);
    setup.edition = isOlder ? Edition::kOlder : Edition::kNewer;
    setup.settingsPath = isOlder ? older : newer;
  }
  setup.textTablePath = options.textTable.empty() ? TextTableOf(setup.edition, setup.settingsPath)
                                                  : options.textTable;
  return setup;
}

GameSetup FindFolderSetup(const SetupOptions& options, const std::string& folder) {
  GameSetup setup;
  if (!options.settings.empty()) {
    setup.settingsPath = options.settings;
  } else {
    std::error_code error;
    // A folder that cannot be opened sets the error and gives no entries, so the checks below
    // decide. A second matching name throws even when --edition is given, as directory order is
    // unspecified.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (EqualFolded(name, "OrvoIni.ini") || EqualFolded(name, "Pelkini.ini")) {
        if (!setup.settingsPath.empty())
          throw RunError("holds the settings of both programs: give --settings", folder);
        setup.settingsPath = entry.path().string();
      }
    }
  }
  if (!options.edition.empty()) {
    setup.edition = ParseEdition(options.edition);
    // The default path is used only when neither --settings nor the folder gave one; a settings
    // file found in the folder is kept, whichever edition was asked for.
    if (setup.settingsPath.empty()) setup.settingsPath = DefaultSettingsPath(setup.edition);
  } else if (!setup.settingsPath.empty()) {
    setup.edition = EditionOfSettings(setup.settingsPath);
  } else {
    throw RunError("holds no OrvoIni.ini or Pelkini.ini: give --settings or --edition", folder);
  }
  setup.textTablePath = options.textTable.empty() ? TextTableOf(setup.edition, setup.settingsPath)
                                                  : options.textTable;
  return setup;
}

}  // namespace gameini
