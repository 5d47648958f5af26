/*
 * Sorts a command line into positional arguments and a map of option values, in one pass from left
 * to right. Each option is matched against the command's own specs plus a built-in help option,
 * and one that takes a value uses the text after its equals sign or else consumes the next
 * argument.
 */
#include "tools/gameini/Arguments.h"

#include "tools/gameini/RunError.h"

namespace gameini {
namespace {

// A non-zero alias is matched by letter alone and the name is ignored; alias 0 means a search by
// long name.
const OptionSpec* Find(const std::vector<OptionSpec>& specs, const std::string& name, char alias) {
  for (const OptionSpec& spec : specs) {
    if (alias != 0 ? spec.alias == alias : spec.name == name) return &spec;
  }
  return nullptr;
}

}  // namespace

Arguments::Arguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
  std::vector<OptionSpec> all = specs;
  all.push_back({"help", 'h', false});
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is too short to be an option and stays positional.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      positional_.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name;
    std::string value;
    bool hasValue = false;
    const OptionSpec* spec = nullptr;
    if (arg[1] == '-') {
      name = arg.substr(2);
      const size_t equals = name.find('=');
      // Only the first equals sign splits, so --name=a=b gives the value a=b.
      if (equals != std::string::npos) {
        value = name.substr(equals + 1);
        name.resize(equals);
        hasValue = true;
      }
      spec = Find(all, name, 0);
    } else if (arg.size() == 2) {
      spec = Find(all, {}, arg[1]);
    }
    // Letters run together, as in -ox, were never looked up and end here too.
    if (spec == nullptr) throw RunError("unknown option " + arg + " (see --help)");
    if (!spec->takesValue && hasValue) throw RunError("option --" + spec->name + " takes no value");
    if (spec->takesValue && !hasValue) {
      if (i + 1 >= args.size()) throw RunError("option --" + spec->name + " needs a value");
      value = args[++i];
    }
    // The long name is the key for both spellings, so -o and --output share one entry and the last
    // one given wins. A flag stores an empty string, which is enough for Has.
    values_[spec->name] = value;
  }
}

std::string Arguments::Value(const std::string& name, const std::string& fallback) const {
  const auto found = values_.find(name);
  return found == values_.end() ? fallback : found->second;
}

}  // namespace gameini
