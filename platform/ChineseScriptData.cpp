/*
 * Finds the folder of OpenCC configurations and dictionaries, checks its files and opens one
 * converter for each direction. ChineseScriptMapping builds both mappings on its first call, and
 * each constructor collects missing files through AddMissingFiles before OpenCC sees the path.
 * What goes wrong is kept as text in the mapping, which then has no converter and hands texts back
 * unchanged. ChineseScriptProblems merges those texts for both directions.
 */
#include "platform/ChineseScriptData.h"

#include <unistd.h>
#include <opencc/SimpleConverter.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

namespace fs = std::filesystem;

// A directory can pass access() with R_OK as well, so the file type is tested too.
bool Readable(const std::string& path) {
  return fs::is_regular_file(path) && ::access(path.c_str(), R_OK) == 0;
}

// The dictionary files a configuration names: the string values of its "file" keys.
std::vector<std::string> NamedFiles(const std::string& configuration) {
  std::ifstream in(configuration, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> names;
  const std::string key = "\"file\"";
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
    at += key.size();
    at = text.find_first_not_of(" \t\r\n", at);
    // A "file" with no colon after it is a value and is passed over. If the text ends here, `at`
    // is npos, and the loop's next find from npos ends the scan.
    if (at == std::string::npos || text[at] != ':') continue;
    at = text.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string::npos || text[at] != '"') continue;
    const size_t end = text.find('"', at + 1);
    if (end == std::string::npos) break;
    // `at` is on the opening quote: in "file": "a.txt" the quotes stand at 8 and 14, so 14 - 8 - 1
    // = 5 characters are taken.
    names.push_back(text.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return names;
}

// Adds the paths of `configuration` in `folder`, and of the dictionaries it names, that cannot be
// read and `missing` does not hold yet.
void AddMissingFiles(const std::string& folder, const char* configuration,
                     std::vector<std::string>& missing) {
  const auto note = [&missing](const std::string& path) {
    if (std::find(missing.begin(), missing.end(), path) == missing.end()) missing.push_back(path);
  };
  const std::string path = (fs::path(folder) / configuration).string();
  // Without the configuration its dictionaries are unknown, so it alone is noted.
  if (!Readable(path)) {
    note(path);
    return;
  }
  for (const std::string& name : NamedFiles(path)) {
    const std::string dictionary = (fs::path(folder) / name).string();
    if (!Readable(dictionary)) note(dictionary);
  }
}

}  // namespace

std::string ChineseScriptDataFolder() {
  // The choice is made once per process; a folder that appears later is not noticed.
  static const std::string folder = [] {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    const fs::path installed =
        error ? fs::path()
              : (executable.parent_path() / CHINESE_SCRIPT_INSTALLED_FOLDER).lexically_normal();
    if (!installed.empty() && fs::is_directory(installed)) return installed.string();
    // With the executable's path unknown, the build folder is returned even if it does not exist.
    if (fs::is_directory(CHINESE_SCRIPT_BUILD_FOLDER) || installed.empty())
      return std::string(CHINESE_SCRIPT_BUILD_FOLDER);
    // Neither exists: name the installed place, where a user looks for it.
    return installed.string();
  }();
  return folder;
}

std::vector<std::string> MissingChineseScriptFiles(const std::string& folder) {
  std::vector<std::string> missing;
  // Both configurations add to one list, so a dictionary they share is listed once.
  for (const char* configuration : kChineseScriptConfigurations)
    AddMissingFiles(folder, configuration, missing);
  return missing;
}

ScriptMapping::ScriptMapping(const std::string& folder, const char* configuration) {
  // OpenCC looks for a dictionary it cannot find in its own installed folder, whose older
  // dictionaries would answer differently without a word; so every file is checked first.
  std::vector<std::string> missing;
  AddMissingFiles(folder, configuration, missing);
  for (const std::string& path : missing) problems_.push_back("missing: " + path);
  if (!problems_.empty()) return;
  const std::string path = (fs::path(folder) / configuration).string();
  try {
    converter_ = std::make_unique<opencc::SimpleConverter>(path);
  } catch (const std::exception& error) {
    // The assignment did not happen, so converter_ is still null and Convert passes texts through.
    problems_.push_back(path + ": " + error.what());
  } catch (...) {
    problems_.push_back(path + ": OpenCC cannot read it");
  }
}

// Defined here because the header only declares SimpleConverter, and unique_ptr needs the complete
// type to delete it.
ScriptMapping::~ScriptMapping() = default;

std::string ScriptMapping::Convert(const std::string& utf8) const {
  return converter_ ? converter_->Convert(utf8) : utf8;
}

const ScriptMapping& ChineseScriptMapping(bool toSimplified) {
  // Both directions are opened whichever is asked for, and a thread arriving meanwhile waits until
  // they are ready.
  static const ScriptMapping simplified(ChineseScriptDataFolder(), kChineseScriptConfigurations[0]);
  static const ScriptMapping traditional(ChineseScriptDataFolder(),
                                         kChineseScriptConfigurations[1]);
  return toSimplified ? simplified : traditional;
}

std::vector<std::string> ChineseScriptProblems() {
  std::vector<std::string> problems;
  for (bool toSimplified : {true, false})
    for (const std::string& problem : ChineseScriptMapping(toSimplified).Problems())
      if (std::find(problems.begin(), problems.end(), problem) == problems.end())
        problems.push_back(problem);
  return problems;
}

}  // namespace platform
