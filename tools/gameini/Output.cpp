/*
 * Carries whole results and input files between the commands and the system, raising file failures
 * as RunError with the path.
 */
#include "tools/gameini/Output.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/FileError.h"
#include "platform/SafeFileWriter.h"
#include "tools/gameini/RunError.h"

namespace gameini {

void WriteResult(const std::string& path, std::string_view content, std::ostream& out,
                 platform::Links links) {
  // No path and "-" both mean the given stream, where `links` plays no part.
  if (path.empty() || path == "-") {
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return;
  }
  try {
    platform::WriteFileAtomically(path, content, links);
  } catch (const platform::FileError& error) {
    throw RunError(error.what(), path);
  }
}

std::string ReadInput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RunError(std::strerror(errno), path);
  if (std::filesystem::is_directory(path)) throw RunError("is a folder, not a file", path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators stop alike at the end of the file and at a failed read; bad() tells a cut-off
  // read from a complete one.
  if (in.bad()) throw RunError("read error", path);
  return bytes;
}

}  // namespace gameini
