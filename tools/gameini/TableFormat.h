#pragma once

#include <string>

namespace gameini {

enum class TableFormat { kTsv, kCsv, kJson };

// The format --format names, else the one the file name's extension names, else TSV. Throws
// RunError for an unknown name.
TableFormat ChooseFormat(const std::string& option, const std::string& path);

}  // namespace gameini
