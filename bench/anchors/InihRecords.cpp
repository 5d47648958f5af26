/*
 * Lets ini_parse feed a callback that gathers each reported pair into the caller's vector, while
 * Check turns a failed read into an exception.
 */
#include "bench/anchors/InihRecords.h"

#include <ini.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace anchors {

namespace {

struct DataTarget {
  std::vector<InihRecord> records;
  std::string lastSection;
};

// inih reports every key with its section's name; a change of name starts the next record.
int OnDataKey(void* user, const char* section, const char* name, const char* value) {
  auto& target = *static_cast<DataTarget*>(user);
  // The empty test comes first: keys ahead of any section header carry the name "", which equals
  // the initial lastSection, and back() needs a record to exist.
  if (target.records.empty() || target.lastSection != section) {
    target.lastSection = section;
    target.records.push_back(InihRecord{section, {}, {}});
  }
  InihRecord& record = target.records.back();
  record.keys.emplace_back(name);
  record.values.emplace_back(value);
  return 1;
}

int OnTextKey(void* user, const char*, const char*, const char* value) {
  auto& texts = *static_cast<std::vector<InihText>*>(user);
  const char* comma = std::strchr(value, ',');
  // atoi stops at the comma, so "12,abc" gives id 12 and text "abc"; without a comma the text is
  // empty.
  texts.push_back(InihText{static_cast<int32_t>(std::atoi(value)), comma ? comma + 1 : ""});
  return 1;
}

void Check(int result, const std::string& path) {
  // A positive result is the line of the first parse error; it passes, and the pairs gathered are
  // kept.
  if (result < 0) throw std::runtime_error("inih cannot read " + path);
}

}  // namespace

std::vector<InihRecord> ParseDataFileWithInih(const std::string& path) {
  DataTarget target;
  Check(ini_parse(path.c_str(), OnDataKey, &target), path);
  return std::move(target.records);
}

std::vector<InihText> ParseTextTableWithInih(const std::string& path) {
  std::vector<InihText> texts;
  Check(ini_parse(path.c_str(), OnTextKey, &texts), path);
  return texts;
}

}  // namespace anchors
