#pragma once

#include <string>

namespace platform {

// The name and extension of a path, without its folders.
std::string FileNameOf(const std::string& path);

// The folder part of a path ("." when it has none).
std::string FolderOf(const std::string& path);

}  // namespace platform
