/*
 * Picks the table format from the option if one is given, otherwise from the end of the path.
 */
#include "tools/gameini/TableFormat.h"

#include "tools/gameini/RunError.h"

namespace gameini {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TableFormat ChooseFormat(const std::string& option, const std::string& path) {
  if (option == "tsv") return TableFormat::kTsv;
  if (option == "csv") return TableFormat::kCsv;
  if (option == "json") return TableFormat::kJson;
  // A wrong option throws even if the path ends in a known extension.
  if (!option.empty()) throw RunError("--format must be tsv, csv or json, not \"" + option + "\"");
  // The comparison is case-sensitive, so "items.CSV" falls through to TSV.
  if (EndsWith(path, ".csv")) return TableFormat::kCsv;
  if (EndsWith(path, ".json")) return TableFormat::kJson;
  return TableFormat::kTsv;
}

}  // namespace gameini
