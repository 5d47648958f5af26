#pragma once

#include <string>
#include <vector>

namespace common {

// Run before the first window. When `problems` (what keeps the Chinese conversions from working,
// platform::ChineseScriptProblems()) is not empty, names each one on standard error and in a
// warning box, and returns false: the program should end rather than show converted text that
// is wrong or unconverted.
bool ConfirmChineseScriptFiles(const std::vector<std::string>& problems);

}  // namespace common
