#pragma once

#include <string>

#include "older/data/SIniFile.h"

namespace older {

// Writes the table as tab-separated text to "<caption>.txt" in `folder` and returns the path
// written. The header holds the first record's keys, each followed by a TAB (the column
// captions when there is no record); then one line per record with every value in display form
// (ids of category columns as held, not names). The caption is GBK and becomes a UTF-8 file name;
// characters that could reach outside the folder are replaced, and a symbolic link in the export's
// place is refused, never written through. Throws platform::FileError; the file on disk is then
// untouched.
std::string ExportTable(const SIniFile& table, bool simplifiedEdition, const std::string& folder);

// The file name ExportTable writes for a caption.
std::string ExportFileName(const std::string& caption);

}  // namespace older
