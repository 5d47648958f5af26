#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/gameini/Arguments.h"
#include "tools/gameini/GameSetup.h"
#include "tools/gameini/GameTable.h"

namespace gameini {

// The options every command that reads data files takes: --edition, --settings, --text-table.
std::vector<OptionSpec> SetupOptionSpecs();
SetupOptions SetupOptionsFrom(const Arguments& arguments);

// Reads a data file of the edition its set-up names. Throws RunError.
std::unique_ptr<GameTable> OpenGameTable(const std::string& path, const GameSetup& setup);
std::unique_ptr<GameTable> OpenGameTable(const std::string& path, const SetupOptions& options);

// The header row of a table's export: "section" (the record id), then the column captions.
std::vector<std::string> HeaderRow(const GameTable& table);
// A record as one row of its export.
std::vector<std::string> RecordRow(GameTable& table, int32_t row, bool names);

}  // namespace gameini
