#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gameini {

extern const char* const kImportHelp;

// gameini import FILE TABLE [--dry-run]: stores the cells of an edited export back into the data
// file when every one fits its column. Returns the exit status; throws RunError.
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gameini
