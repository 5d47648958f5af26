#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzsupport {

// A folder of this process's own under the system's temporary folder; it is removed at exit,
// so parallel fuzzing processes never share files.
const std::string& TempFolder();

// Writes the bytes to `name` inside TempFolder() and returns the file's path.
std::string WriteTempFile(const std::string& name, std::string_view bytes);

std::string ReadFile(const std::string& path);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Splits the input at LF into at most `count` fields; the last field keeps the rest (line ends
// included), so a field count below the number of lines still leaves a whole file in the last.
std::vector<std::string> SplitFields(std::string_view input, size_t count);

// Aborts with a message when a property does not hold, so libFuzzer records the input.
void Require(bool condition, const char* what);

}  // namespace fuzzsupport
