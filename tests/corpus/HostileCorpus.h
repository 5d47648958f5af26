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

// The hostile files of the shared corpus. The big ones (50 MB, a million sections) are made
// when written rather than kept in the tree.
std::vector<HostileFile> HostileCorpus();

// Writes one hostile file into `folder` (which must exist) and returns its path.
std::string WriteHostileFile(const std::string& folder, const std::string& name);

// Writes the whole corpus into `folder` (which must exist) and lists it.
std::vector<HostileFile> WriteHostileCorpus(const std::string& folder);

// A small, well-formed data file ("[Soldier]" sections with ID and Name) for reading with the
// hostile settings files.
std::string PlainDataFile();

}  // namespace corpus
