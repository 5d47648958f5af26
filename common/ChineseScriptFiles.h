#pragma once

#include <future>
#include <string>
#include <vector>

namespace common {

// Run before the first window. When `problems` (what keeps the Chinese conversions from working,
// platform::ChineseScriptProblems()) is not empty, names each one on standard error and in a
// warning box, and returns false: the program should end rather than show converted text that
// is wrong or unconverted.
bool ConfirmChineseScriptFiles(const std::vector<std::string>& problems);

// Opens both conversions on another thread, so that reading their dictionaries overlaps the
// rest of the start-up; the result is platform::ChineseScriptProblems().
std::future<std::vector<std::string>> BeginOpeningChineseScript();

}  // namespace common
