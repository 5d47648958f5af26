#pragma once

#include <string>

#include "newer/data/SIniData.h"

namespace fuzzsupport {

// Whether two data file models hold the same sections with the same entries of non-empty key
// (key, value, comment) in order.
bool SameKeyedEntries(newer::SIniData& a, newer::SIniData& b);

// Whether the first sections of two text tables hold the same (id, text, note) in order.
bool SameTextEntries(newer::SIniData& a, newer::SIniData& b);

// Whether every keyed entry survives a save and a load: the writer puts " = " and "\t;" between
// the parts, the reader removes blanks from key and value and drops the byte before ";".
bool DataRoundTripsLosslessly(newer::SIniData& model);

// Every entry's key, value and comment, section after section.
std::vector<std::string> EveryText(newer::SIniData& model);

}  // namespace fuzzsupport
