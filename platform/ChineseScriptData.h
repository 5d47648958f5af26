#pragma once

#include <memory>
#include <string>
#include <vector>

namespace opencc {
class SimpleConverter;
}

namespace platform {

// The conversions' configurations, in the order Traditional -> Simplified, Simplified ->
// Traditional.
inline constexpr const char* kChineseScriptConfigurations[] = {"tw2s.json", "s2tw.json"};

// The folder holding the project's conversion configurations and the dictionaries they name: the
// installed one relative to the executable (<bin>/../share/gameinieditors/opencc) when it exists,
// else the build tree's. OpenCC's own folders are never used.
std::string ChineseScriptDataFolder();

// The configurations and dictionaries of both conversions that `folder` lacks, as full paths;
// empty when it holds them all.
std::vector<std::string> MissingChineseScriptFiles(const std::string& folder);

// One direction of the Simplified/Traditional mapping, in UTF-8, opened from the project's
// configuration in `folder`. Opening never throws: when the files are incomplete or OpenCC cannot
// read them, the mapping leaves texts as they are and `Problems()` says why.
class ScriptMapping {
 public:
  ScriptMapping(const std::string& folder, const char* configuration);
  ~ScriptMapping();
  ScriptMapping(const ScriptMapping&) = delete;
  ScriptMapping& operator=(const ScriptMapping&) = delete;

  std::string Convert(const std::string& utf8) const;
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  std::unique_ptr<opencc::SimpleConverter> converter_;
  std::vector<std::string> problems_;
};

// The process's mapping of one direction, opened on first use from ChineseScriptDataFolder().
const ScriptMapping& ChineseScriptMapping(bool toSimplified);

// What keeps the conversions from working (missing files by path, or a configuration OpenCC
// cannot read, with its reason); empty when both are ready. Opens both mappings.
std::vector<std::string> ChineseScriptProblems();

}  // namespace platform
