#pragma once

#include <memory>

#include "newer/data/SIniData.h"
#include "newer/data/ViewColumn.h"
#include "tools/gameini/GameSetup.h"
#include "tools/gameini/GameTable.h"

namespace gameini {

// A data file of the newer edition with its columns, Language setting and the shared text table,
// as pelkini's document view shows it.
class NewerTable : public GameTable {
 public:
  // Throws RunError when the file or the text table cannot be read.
  NewerTable(const std::string& path, const GameSetup& setup);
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
  std::unique_ptr<newer::SIniData> data_;
  std::vector<newer::SViewColumn> viewColumns_;
  std::vector<TableColumn> columns_;
};

}  // namespace gameini
