#pragma once

#include <cstdint>
#include <string>

#include "older/data/SColumnSet.h"
#include "older/data/SItem.h"
#include "older/data/SObList.h"
#include "older/data/SString.h"

namespace older {

// An opened file of the older edition: a data file (records and their column set) or the text
// table (entries by ascending id). Texts are held as the file holds them.
class SIniFile {
 public:
  // The largest "Count" a column description may give. A larger one would make every record
  // claim gigabytes, so such a description makes Load fail instead; real tables have a few
  // dozen columns.
  static constexpr int32_t kMaxColumnCount = 100000;

  SObList<SItem> records;
  SObList<SString> texts;
  SColumnSet columns;
  int32_t columnCount = 0;
  std::string caption, section, path;
  std::string key, value, comment;   // parser scratch
  int32_t hi = 0, lo = 0, last = 0;  // text search cursor
  std::string settingsPath;          // settings file that ReadColumnSet/InferColumnSet use
  // The hash of the bytes the last Load or LoadTextTable read (platform::HashBytes), so that a
  // save can tell a file only touched since from one another program changed.
  uint64_t contentHash = 0;

  // Data file reader: 1 when read (or when the file cannot be opened: the model stays empty),
  // 0 on failure. A file whose first section is "STRING" is read as a text table.
  int Load(const std::string& path);
  // Writes the records to `path`, or to the loaded path when empty. Throws platform::FileError;
  // the file on disk is then untouched.
  void Save(const std::string& path = {});

  // Appends the entries of a text table file: 1 when read (or when it cannot be opened), 0 on a
  // section other than "STRING" or a read error.
  int LoadTextTable(const std::string& path);
  // Throws platform::FileError; the file on disk is then untouched.
  void SaveTextTable(const std::string& path = {});

  // Position of the entry with `id`, or -1. Lookups of nearby ids reuse the last position.
  int FindText(int32_t id);
  // The entry's text, or an empty text when the id is missing. Valid until the next change of
  // the text entries.
  const std::string& GetText(int32_t id);
  // Replaces the entry's text, or inserts a new entry keeping the ids ascending. Returns 0.
  int SetText(int32_t id, const std::string& text);
  // Takes the entry with `id` out of the table; nothing when there is none.
  void RemoveText(int32_t id);

  // Line classifiers filling the scratch fields: 0 empty, 1 section header, 2 key line,
  // 3 comment, -1 other.
  int ParseDataLine(const std::string& line);
  int ParseTextLine(const std::string& line);

  // Reads the column description section named `fileName` of the settings file: 1, or -1 when
  // it has no "Count".
  int ReadColumnSet(const std::string& fileName, const std::string& firstSection);
  // Writes a column description made from the first sections of the data file at `path`:
  // the number of columns, or 0 when the file does not show them.
  int InferColumnSet(const std::string& path);

  // One blank off each end, nothing else.
  static std::string TrimOneSpace(const std::string& s);

 private:
  enum class Pass { kDone, kFailed, kReread };
  int LoadOnce(const std::string& path, bool mayInfer, Pass& outcome);
  // The records of the loaded bytes: -1 when all were read, else what LoadOnce returns.
  int ReadRecords(const platform::FileBytes& file, const std::string& fileName,
                  const std::string& filePath, bool mayInfer, Pass& outcome);
  void ReadKinds(const std::string& list, int32_t kind);
};

}  // namespace older
