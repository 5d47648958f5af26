#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gameini {

// The whole command line after the program name; results go to `out`, messages to `err`.
// Returns the exit status (see ExitStatus.h).
int RunGameIni(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gameini
