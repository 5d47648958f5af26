#pragma once

#include "older/data/SIniFile.h"

namespace older {

// Fills the captions, categories and type of a loaded data file's columns from its column
// description section in the table's settings file: key "i" holds "caption[,CATEGORY]" of column
// i-1. A missing key falls back to the key name of the second record (the first when there is only
// one), as the first records of the game's tables hold example rows.
void ReadColumnCaptions(SIniFile& table);

}  // namespace older
