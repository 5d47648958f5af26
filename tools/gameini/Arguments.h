#pragma once

#include <map>
#include <string>
#include <vector>

namespace gameini {

// An option a command accepts: "--name", a one-letter alias ("-o") and whether a value follows.
struct OptionSpec {
  std::string name;
  char alias = 0;
  bool takesValue = false;
};

// A command's arguments: positional ones in order, options by name. Throws RunError on an
// unknown option or a missing value.
class Arguments {
 public:
  Arguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

  const std::vector<std::string>& Positional() const { return positional_; }
  bool Has(const std::string& name) const { return values_.count(name) != 0; }
  // The option's value, or `fallback` when it was not given.
  std::string Value(const std::string& name, const std::string& fallback = {}) const;
  bool WantsHelp() const { return Has("help"); }

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> values_;
};

}  // namespace gameini
