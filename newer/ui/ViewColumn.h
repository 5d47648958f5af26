#pragma once

// The view's columns are read from the settings file by the data layer, which the command-line
// tool shares.
#include "newer/data/ViewColumn.h"

namespace pelkini {

using newer::BuildColumns;
using newer::CategorySlotByName;
using newer::FormatColumnDescription;
using newer::ParseDataColumn;
using newer::ParseTextColumn;
using newer::SettingsSection;
using newer::SViewColumn;

}  // namespace pelkini
