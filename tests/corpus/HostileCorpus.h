#pragma once

#include <string>
#include <vector>

namespace corpus {

// What a hostile file is meant to be opened as.
enum class Role { DataFile, TextTable, OlderSettings, NewerSettings };

struct HostileFile {
  std::string name;  // file name inside the corpus folder
  Role role;
  std::string what;  // what makes it hostile, for test names and messages
};

// Writes the shared corpus of hostile files into `folder` (which must exist) and lists them.
// The big ones (50 MB, a million sections) are generated here rather than kept in the tree.
std::vector<HostileFile> WriteHostileCorpus(const std::string& folder);

// A small, well-formed data file ("[Soldier]" sections with ID and Name) for reading with the
// hostile settings files.
std::string PlainDataFile();

}  // namespace corpus
