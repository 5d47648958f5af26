#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gameini {

extern const char* const kExportHelp;

// gameini export FILE [-o OUT] [--format tsv|csv|json] [--ids]: the data file as UTF-8 rows, one
// per record. Returns the exit status; throws RunError.
int RunExport(const std::vector<std::string>& args, std::ostream& out);

}  // namespace gameini
