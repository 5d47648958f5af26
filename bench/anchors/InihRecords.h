#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace anchors {

// What inih hands over for one section of a data file: its name and its keys and values in
// line order. inih drops the comments, so this holds less than a loaded model.
struct InihRecord {
  std::string name;
  std::vector<std::string> keys, values;
};

struct InihText {
  int32_t id = 0;
  std::string text;
};

// The data file parsed by inih into one record per section.
std::vector<InihRecord> ParseDataFileWithInih(const std::string& path);

// The text table parsed by inih into (id, text) entries, the value split at its first comma.
std::vector<InihText> ParseTextTableWithInih(const std::string& path);

}  // namespace anchors
