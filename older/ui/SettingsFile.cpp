/*
 * Reads and writes the settings file by passing its path, section and key to the platform's
 * profile functions. The class holds the path and no values. Names go through as raw bytes, so a
 * Chinese key written in the source must first pass through Gbk, as ReadIdBases does.
 */
#include "older/ui/SettingsFile.h"

#include "platform/CodePage.h"
#include "platform/PrivateProfile.h"

namespace orvoini {

std::string Gbk(std::string_view utf8) { return platform::Utf8ToGbk(utf8); }

std::string SettingsFile::String(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  return platform::GetProfileString(path_, section, key, defaultValue);
}

int32_t SettingsFile::Int(const std::string& section, const std::string& key,
                          int32_t defaultValue) const {
  return platform::GetProfileInt(path_, section, key, defaultValue);
}

void SettingsFile::Write(const std::string& section, const std::string& key,
                         const std::string& value) const {
  platform::WriteProfileString(path_, section, key, value);
}

// The string is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::string& SettingsFile::ProgramSection() {
  static const std::string section = "OrvoEdit";
  return section;
}

void SettingsFile::Write(const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& entries) const {
  platform::WriteProfileStrings(path_, section, entries);
}

}  // namespace orvoini
