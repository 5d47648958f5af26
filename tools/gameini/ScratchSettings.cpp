/*
 * Copies a settings file, under its own file name, into a new temporary folder that goes away with
 * the object.
 */
#include "tools/gameini/ScratchSettings.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/FileName.h"
#include "tools/gameini/RunError.h"

namespace gameini {

ScratchSettings::ScratchSettings(const std::string& settingsPath) {
  if (settingsPath.empty()) return;
  std::string pattern =
      (std::filesystem::temp_directory_path() / "gameini-settings-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw RunError("cannot make a temporary folder for a copy of the settings", settingsPath);
  // mkdtemp has by now replaced the X's in pattern with the real name.
  folder_ = pattern;
  path_ = folder_ + "/" + platform::FileNameOf(settingsPath);
  std::error_code error;
  // A settings file that does not exist is no error: path_ then names a file not yet there.
  if (std::filesystem::exists(settingsPath, error))
    std::filesystem::copy_file(settingsPath, path_, error);
  if (error) {
    std::filesystem::remove_all(folder_, error);
    throw RunError("cannot copy the settings: " + error.message(), settingsPath);
  }
}

ScratchSettings::~ScratchSettings() {
  if (folder_.empty()) return;
  // With an error code, a failed removal cannot throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace gameini
