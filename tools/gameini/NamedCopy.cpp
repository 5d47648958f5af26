/*
 * Copies a file under another name into a new temporary folder, which the destructor removes. An
 * empty `folder_` means that no copy was made and `path_` is the original.
 */
#include "tools/gameini/NamedCopy.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/FileName.h"
#include "tools/gameini/RunError.h"

namespace gameini {

NamedCopy::NamedCopy(const std::string& path, const std::string& name) : path_(path) {
  if (name.empty() || name == platform::FileNameOf(path)) return;
  if (name.find('/') != std::string::npos) throw RunError("--name takes a file name, not a path");
  // mkdtemp writes the folder's real name over the X's, so it needs a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "gameini-named-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw RunError("cannot make a temporary folder for a copy", path);
  folder_ = pattern;
  path_ = folder_ + "/" + name;
  std::error_code error;
  std::filesystem::copy_file(path, path_, error);
  if (error) {
    // A constructor that throws gets no destructor call, so the folder must be removed here.
    std::filesystem::remove_all(folder_, error);
    folder_.clear();
    throw RunError(std::filesystem::exists(path) ? "cannot be copied" : "No such file or directory",
                   path);
  }
}

NamedCopy::~NamedCopy() {
  if (folder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace gameini
