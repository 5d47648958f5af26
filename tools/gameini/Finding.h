#pragma once

#include <string>

namespace gameini {

// Something that breaks a game or an editor, and where it is. Record and column are empty when
// the finding is about a line or the file.
struct Finding {
  std::string kind;  // a short stable name, e.g. "missing-id"
  std::string file;
  long line = 0;
  std::string record;
  std::string column;
  std::string message;
};

}  // namespace gameini
