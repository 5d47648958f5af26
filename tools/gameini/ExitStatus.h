#pragma once

namespace gameini {

// What the tool's exit status tells a script.
enum ExitStatus : int {
  kSuccess = 0,    // done, nothing found
  kFindings = 1,   // done, and something was found (check, diff) or refused (import)
  kCannotRun = 2,  // bad command line, unreadable input, failed write
};

}  // namespace gameini
