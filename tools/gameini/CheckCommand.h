#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gameini {

extern const char* const kCheckHelp;

// gameini check GAME_DIR [--json]: what in a game folder breaks the game or an editor. Returns 0
// when nothing is found, 1 with findings; throws RunError.
int RunCheck(const std::vector<std::string>& args, std::ostream& out);

}  // namespace gameini
