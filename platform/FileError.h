#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Raised by every reader and writer of the file layer; the text names the path and the OS reason.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace platform
