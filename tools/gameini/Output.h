#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

namespace gameini {

// Puts a command's result on standard output, or into `path` through the programs' safe writer
// when one is given. Throws RunError when the file cannot be written; it is then untouched.
void WriteResult(const std::string& path, std::string_view content, std::ostream& out,
                 platform::Links links = platform::Links::kFollow);

// The whole file as bytes. Throws RunError naming the file.
std::string ReadInput(const std::string& path);

}  // namespace gameini
