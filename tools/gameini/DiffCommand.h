#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gameini {

extern const char* const kDiffHelp;

// gameini diff A B: records added and removed and cells changed between two versions of a data
// file, by record id and column caption, with names. Returns 0 when they show the same, 1 when
// they differ; throws RunError.
int RunDiff(const std::vector<std::string>& args, std::ostream& out);

}  // namespace gameini
