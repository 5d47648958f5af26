#pragma once

#include <string>

namespace gameini {

// A private copy of a settings file in a temporary folder, removed with the object: for readers
// that write to the settings file as a side effect.
class ScratchSettings {
 public:
  // No copy is made for an empty path.
  explicit ScratchSettings(const std::string& settingsPath);
  ~ScratchSettings();
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace gameini
