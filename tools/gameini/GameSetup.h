#pragma once

#include <string>

namespace gameini {

enum class Edition { kOlder, kNewer };

// How a data file is read: which program's rules, which settings file (it need not exist) and
// which text table (empty: none).
struct GameSetup {
  Edition edition = Edition::kNewer;
  std::string settingsPath;
  std::string textTablePath;
};

// What the command line says about the set-up; empty strings are not given.
struct SetupOptions {
  std::string edition;    // "older" or "newer"
  std::string settings;   // a settings file
  std::string textTable;  // a text table file
};

// Finds the set-up of `dataFile` as the programs do: the settings file beside the installed
// programs (this executable's folder) when it exists there, else the one in the program's folder
// of $XDG_CONFIG_HOME (~/.config); the edition is
// the one whose settings file describes the file (or names the settings file given); the text table
// is the one that settings file names, relative paths meaning beside it. Throws RunError when the
// edition cannot be told.
GameSetup FindSetup(const SetupOptions& options, const std::string& dataFile);

// The set-up of a whole game folder: the settings file given, else OrvoIni.ini or Pelkini.ini in
// the folder, else the programs' own for the edition given. Throws RunError when neither the
// settings file nor the edition can be told.
GameSetup FindFolderSetup(const SetupOptions& options, const std::string& folder);

// The settings file each program uses when none is given.
std::string DefaultSettingsPath(Edition edition);

// Whether the settings file has a section of this name (ASCII letters in any case).
bool HasSettingsSection(const std::string& settingsPath, const std::string& section);

// The text table the settings file names, or empty.
std::string TextTableOf(Edition edition, const std::string& settingsPath);

}  // namespace gameini
