#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "newer/data/DisplayTextCache.h"
#include "newer/data/SAppState.h"
#include "newer/data/SConversionReport.h"
#include "newer/data/SItem.h"
#include "newer/data/SObList.h"
#include "newer/data/SObjects.h"
#include "newer/data/SText.h"
#include "newer/data/TextIdIndex.h"
#include "platform/ContentHash.h"

namespace newer {

// The model of one opened file: a data file (kind 1, one record per section) or the text table
// (kind 2, texts by id in the first section). Sections keep file order, which is written back;
// the row lists hold the display order.
class SIniData {
 public:
  static constexpr int32_t kDataFile = 1;
  static constexpr int32_t kTextTable = 2;

  // `app` supplies the settings file, the shared text table and the category table; null means
  // none of them.
  explicit SIniData(SAppState* app = nullptr);
  SIniData(const SIniData&) = delete;
  SIniData& operator=(const SIniData&) = delete;
  ~SIniData();

  int32_t language = 1, kind = 0;
  std::string fileName, path;
  SObjects<SItem> sections;
  SObList<SItem> recordRows;
  SObList<SText> textRows;
  std::string displayResult, cellResult, storedResult;
  int32_t searchHint = 0;
  // The version of the file the last Load or LoadTextTable read (its stamp taken before reading,
  // the hash of the bytes read), so that a save can tell whether another program changed it.
  // Whoever saves the model sets it to the version written.
  platform::FileVersion loadedVersion;

  int32_t ResetRows();
  int32_t FindText(int32_t id);
  const std::string& GetField(int32_t index, const std::string& key, int32_t selector);
  void SetField(int32_t index, const std::string& key, const std::string& value, int32_t selector);
  const std::string& CellText(int32_t row, const std::string& key, int32_t category,
                              int32_t column);
  void SetCell(int32_t row, const std::string& key, const std::string& value, int32_t column);
  const std::string& RowName(int32_t row);
  void SortByKey(const std::string& key);
  void SortRows(const std::string& key, int32_t column, bool descending);

  // 1 when read, 0 when the file cannot be opened (the model is then unchanged). A file whose
  // first section is "STRING" is read as a text table.
  int Load(const std::string& path);
  // 1 when read as a text table; a file whose first section is not "STRING" is refused (0) when
  // `strict`, otherwise read as a data file.
  int LoadTextTable(const std::string& path, int strict);
  // Both write the whole file safely; on failure the target stays as it was and
  // platform::FileError is thrown.
  void Save(const std::string& path = {});
  void SaveTextTable(const std::string& path = {});

  // Big5 Traditional as GBK Simplified when `convert` is non-zero; the text unchanged otherwise.
  const std::string& ToDisplayText(const std::string& text, int convert);
  // GBK Simplified as Big5 Traditional.
  const std::string& ToStoredText(const std::string& text);
  void ConvertToTraditional();
  void ConvertToSimplified();
  // The same, adding every character the target code page could not take to `report`.
  void ConvertToTraditional(SConversionReport& report);
  void ConvertToSimplified(SConversionReport& report);

  int ParseDataLine(const std::string& line, SText& scratch);
  int ParseTextLine(const std::string& line, SText& scratch);

 private:
  bool IsDataFile() const { return kind == kDataFile; }
  const std::vector<SText*>* FirstSectionEntries() const;
  // True while the text table's entries are not made, so that texts are read through the index.
  bool TextsIndexed();
  template <class IdAt>
  int32_t FindTextAmong(int64_t count, IdAt idAt, int32_t id);
  void DeleteSections();
  void BeginRead(const std::string& path, int32_t newKind);
  int32_t LanguageSetting() const;
  // Both read from the first section header on; `rest` holds the lines after it.
  void ReadData(const platform::FileBytes& file, std::string_view header, std::string_view rest);
  void ReadTextTable(platform::FileBytes file, std::string_view header, std::string_view rest);
  const std::string& TextField(const SText& entry, int32_t selector);
  void SetTextField(SText& entry, const std::string& value, int32_t selector);
  void ResolveCategory(const std::string& stored, const std::string& key, int32_t category);
  void DisplayInto(std::string_view text, bool convert, std::string& out);
  std::vector<std::string*> EveryEntryText();

  SAppState* app_;
  DisplayTextCache displayCache_;
  TextIdIndex textIndex_;
  SText indexedEntry_;  // the entry last read through the index
};

}  // namespace newer
