#pragma once

#include <string>

#include "older/data/SIniFile.h"

namespace fuzzsupport {

// Whether two data file models hold the same records: names, and the slots in use (non-empty
// key) in order with their keys, values and comments.
bool SameRecords(const older::SIniFile& a, const older::SIniFile& b);

// Whether two models hold the same text entries in the same order.
bool SameTexts(const older::SIniFile& a, const older::SIniFile& b);

// Whether every slot in use survives a save and a load unchanged: the writer puts " = " and
// " ;" between the parts, and the reader trims one blank off each side of each part.
bool RoundTripsLosslessly(const older::SIniFile& model);

// A file name the fuzz input may choose, kept inside the temporary folder.
std::string SafeFileName(const std::string& wanted, const std::string& fallback);

}  // namespace fuzzsupport
