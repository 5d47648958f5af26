#pragma once

#include <exception>
#include <memory>
#include <string>

#include "newer/data/SIniData.h"
#include "newer/data/ViewColumn.h"
#include "tools/gameini/GameSetup.h"
#include "tools/gameini/GameTable.h"

namespace gameini {

// A text table of the newer edition read once for every data file that shows its names.
class NewerTextTables {
 public:
  // The table at `path` as the settings file `settingsPath` describes it, read on the first call;
  // throws RunError on every call when it cannot be read.
  std::shared_ptr<newer::SIniData> Get(const std::string& path, const std::string& settingsPath);

 private:
  std::string path_, settingsPath_;
  std::shared_ptr<newer::SIniData> table_;
  std::exception_ptr failure_;
};

// A data file of the newer edition with its columns, Language setting and the shared text table,
// as pelkini's document view shows it.
class NewerTable : public GameTable {
 public:
  // Throws RunError when the file or the text table cannot be read.
  // The text table comes from `shared` when given, else it is read for this table alone.
  NewerTable(const std::string& path, const GameSetup& setup, NewerTextTables* shared = nullptr);
  ~NewerTable() override;

  const std::string& Path() const override { return data_->path; }
  const std::vector<TableColumn>& Columns() const override { return columns_; }
  int32_t RowCount() override { return data_->recordRows.GetCount(); }
  std::string RecordId(int32_t row) override;
  bool HasCell(int32_t row, int32_t column) override;
  std::string Shown(int32_t row, int32_t column, bool names) override;
  bool LacksName(int32_t row, int32_t column, int64_t& id) override;
  std::string Stored(int32_t row, int32_t column) override;
  CellFit Fit(int32_t row, int32_t column, const std::string& utf8) override;
  void Store(int32_t row, int32_t column, const std::string& bytes) override;
  void Save() override;

  newer::SIniData& Data() { return *data_; }
  // The caption (UTF-8) of the column that shows `key` (file bytes), or the key itself.
  std::string CaptionOfKey(const std::string& key) const;

 protected:
  bool BulkCell(int32_t row, int32_t column, bool names, std::string& text) override;
  bool ConvertsForDisplay() const override;
  void CollectNames(std::multimap<std::pair<int32_t, std::string>, int32_t>& names) override;

 private:
  std::string Display(const std::string& stored);
  const newer::SText* Entry(int32_t row, int32_t column);

  newer::SAppState app_;
  std::shared_ptr<newer::SIniData> textTable_;  // app_.m_pTermText
  std::unique_ptr<newer::SIniData> data_;
  std::vector<newer::SViewColumn> viewColumns_;
  std::vector<TableColumn> columns_;
};

}  // namespace gameini
