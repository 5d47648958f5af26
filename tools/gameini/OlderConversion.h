#pragma once

#include <string>
#include <vector>

#include "older/data/SIniFile.h"
#include "tools/gameini/ScriptLoss.h"

namespace gameini {

class OlderTable;

// Whole-file conversions of the older edition between Big5 Traditional and GBK Simplified, in
// batches, each character that could not be carried over placed by record and column (data
// file) or text id (text table).
void ConvertOlderDataFile(OlderTable& table, bool toSimplified, std::vector<ScriptLoss>& losses);
void ConvertOlderTextTable(older::SIniFile& table, bool toSimplified,
                           std::vector<ScriptLoss>& losses);

}  // namespace gameini
