/*
 * Splits a path at its last slash; a path ending in one has an empty name.
 */
#include "platform/FileName.h"

namespace platform {

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // Keeps the root, which would otherwise become empty.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace platform
