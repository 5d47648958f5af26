#pragma once

#include <string>

namespace gameini {

// A data file under the name its settings know it by. The readers look a file's description up
// by its own name, so a file git hands over as a temporary copy ("XXXXXX_Soldier.ini") is
// copied into a temporary folder under `name`; without a name, or when the name is already the
// file's, the file is used where it is.
class NamedCopy {
 public:
  NamedCopy(const std::string& path, const std::string& name);
  ~NamedCopy();
  NamedCopy(const NamedCopy&) = delete;
  NamedCopy& operator=(const NamedCopy&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace gameini
