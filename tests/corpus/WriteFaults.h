#pragma once

#include <cstdlib>
#include <string>

namespace corpus {

// What a write may meet at its target.
enum class Fault {
  DirectoryInPlace,
  MissingFolder,
  FileAsFolder,
  NameTooLong,
  SizeLimit,
  Immutable
};

inline const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::DirectoryInPlace:
      return "DirectoryInPlace";
    case Fault::MissingFolder:
      return "MissingFolder";
    case Fault::FileAsFolder:
      return "FileAsFolder";
    case Fault::NameTooLong:
      return "NameTooLong";
    case Fault::SizeLimit:
      return "SizeLimit";
    case Fault::Immutable:
      return "Immutable";
  }
  return "?";
}

// Sets or clears the immutable attribute; false where the file system or the user cannot.
inline bool SetImmutable(const std::string& path, bool on) {
  const std::string command =
      std::string("chattr ") + (on ? "+i" : "-i") + " '" + path + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace corpus
