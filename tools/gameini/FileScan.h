#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"
#include "tools/gameini/Finding.h"

namespace gameini {

enum class FileRole { kDataFile, kTextTable, kSettings };

// What a scan of a file's bytes learnt besides its findings.
struct ScanResult {
  std::vector<long> headerLines;  // line of every section header, in order
};

// Checks the bytes of one file line by line, as the readers split them: a UTF-8 byte order mark
// before the first header, LF and CR LF line ends mixed, byte sequences the code page does not
// define; for a data file, records with more key lines than `columns` (when above 0); for a text
// table, ids out of order or repeated; for a settings file, values longer than the 259 bytes the
// programs read (`wholeKey` names a key read whole).
ScanResult ScanFile(const std::string& path, std::string_view bytes, platform::CodePage page,
                    FileRole role, int columns, const std::string& wholeKey,
                    std::vector<Finding>& findings);

// The number of key lines of the first section of a data file.
int FirstSectionKeyCount(std::string_view bytes);

// Whether the first section header of a file's bytes is the text table's "[STRING]".
bool StartsWithTextSection(std::string_view bytes);

}  // namespace gameini
