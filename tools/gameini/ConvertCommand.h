#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gameini {

extern const char* const kConvertHelp;

// gameini convert GAME_DIR --to simplified|traditional (-o OUT_DIR | --in-place): every data
// file, the text table and the settings of a game moved to the other edition. Returns 0 when
// every character was converted, 1 when some could not be; throws RunError.
int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gameini
