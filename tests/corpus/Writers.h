#pragma once

#include <string>
#include <vector>

namespace corpus {

// One writer of the programs, writing a non-trivial document into `folder` under a name made
// from `base`. Every writer throws platform::FileError when it cannot write.
struct Writer {
  std::string name;
  std::string (*FileName)(const std::string& base);
  void (*Write)(const std::string& folder, const std::string& base);
};

// Every writer of the data layers that this build holds, and the settings writer.
std::vector<Writer> AllWriters();

}  // namespace corpus
