#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvoini {

// GBK bytes of a text written in this source's UTF-8, for the settings file's Chinese keys.
std::string Gbk(std::string_view utf8);

// The program's settings file (OrvoIni.ini). Section and key names are the file's own bytes.
class SettingsFile {
 public:
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  std::string String(const std::string& section, const std::string& key,
                     const std::string& defaultValue) const;
  int32_t Int(const std::string& section, const std::string& key, int32_t defaultValue) const;
  // Throws platform::FileError when the file cannot be written.
  void Write(const std::string& section, const std::string& key, const std::string& value) const;
  // Several keys of one section in one write of the file.
  void Write(const std::string& section,
             const std::vector<std::pair<std::string, std::string>>& entries) const;

  static const std::string& ProgramSection();  // "OrvoEdit"

 private:
  std::string path_;
};

}  // namespace orvoini
