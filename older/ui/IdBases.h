#pragma once

#include <cstdint>
#include <string>

namespace orvoini {

class SettingsFile;

// Where the name and description texts of a table's records start in the text table; 0 = none.
struct IdBases {
  int32_t name = 0;
  int32_t description = 0;
};

// The bases of a table of the given type (compared exactly), read from the settings file with the
// game's defaults.
IdBases ReadIdBases(const SettingsFile& settings, const std::string& type);

}  // namespace orvoini
