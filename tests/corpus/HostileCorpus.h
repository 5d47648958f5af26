#pragma once

#include <initializer_list>
#include <ostream>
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

// The corpus files meant to be opened as one of `roles`.
std::vector<HostileFile> WithRole(std::initializer_list<Role> roles);

// A test parameter's name in test output.
void PrintTo(const HostileFile& file, std::ostream* out);

// Writes one hostile file into `folder` (which must exist) and returns its path.
std::string WriteHostileFile(const std::string& folder, const std::string& name);

// Writes the whole corpus into `folder` (which must exist) and lists it.
std::vector<HostileFile> WriteHostileCorpus(const std::string& folder);

// A small, well-formed data file ("[Soldier]" sections with ID and Name) for reading with the
// hostile settings files.
std::string PlainDataFile();

}  // namespace corpus
