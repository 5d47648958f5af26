#pragma once

#include <cstdint>
#include <string>

namespace synthetic {

// The code page of the edition a file is written for: GBK (Simplified) or Big5 (Traditional).
enum class Encoding { Gbk, Big5 };

// A data file: `records` sections of `columns` key lines each. Column 0 holds the record's
// number, column 1 a short name, every eighth column from 5 on a longer text, the others
// numbers; every fourth line carries a comment. The same shape and seed give the same bytes.
struct DataShape {
  int32_t records = 100000;
  int32_t columns = 40;
  Encoding encoding = Encoding::Big5;
  uint32_t seed = 1;
};

// A text table: `entries` lines "String = id,text" with ascending ids from `firstId`; mostly
// short names, every eighth a longer description holding an escaped line break.
struct TextShape {
  int32_t entries = 1000000;
  int32_t firstId = 0;
  Encoding encoding = Encoding::Big5;
  uint32_t seed = 1;
};

// Each writer returns the number of bytes written and throws std::runtime_error when the file
// cannot be written. Lines end with CR LF, as the game's files do.

// Older edition: "key = value" with " ;comment" when there is one.
uint64_t WriteOlderDataFile(const std::string& path, const DataShape& shape);

// Appends the older editor's column description of a data file named `dataFileName` to the
// settings file (created when missing): "Count", "type", captions "1".."N" and the text
// columns in "String".
void WriteOlderColumnDescription(const std::string& settingsPath, const std::string& dataFileName,
                                 const DataShape& shape);

// Newer edition: "key = value" with a TAB, ";" and the comment when there is one.
uint64_t WriteNewerDataFile(const std::string& path, const DataShape& shape);

uint64_t WriteTextTable(const std::string& path, const TextShape& shape);

// The key of a column in every record of a data file.
std::string ColumnKey(int32_t column);

// Whether a column of a data file holds text rather than numbers.
bool IsTextColumn(int32_t column);

}  // namespace synthetic
