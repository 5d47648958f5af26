#pragma once

#include <exception>
#include <memory>

#include "older/data/SIniFile.h"
#include "tools/gameini/DisplayText.h"
#include "tools/gameini/GameSetup.h"
#include "tools/gameini/GameTable.h"

namespace gameini {

// A text table of the older edition read once for every data file that shows its names.
class OlderTextTables {
 public:
  // The table at `path`, read on the first call; throws RunError on every call when it cannot be
  // read.
  std::shared_ptr<older::SIniFile> Get(const std::string& path);

 private:
  std::string path_;
  std::shared_ptr<older::SIniFile> table_;
  std::exception_ptr failure_;
};

// A data file of the older edition with its column description, edition flag and text table, as
// orvoini's table page shows it.
class OlderTable : public GameTable {
 public:
  // Throws RunError when the file or the text table cannot be read.
  // The text table comes from `shared` when given, else it is read for this table alone.
  OlderTable(const std::string& path, const GameSetup& setup, OlderTextTables* shared = nullptr);

  const std::string& Path() const override { return file_.path; }
  const std::vector<TableColumn>& Columns() const override { return columns_; }
  int32_t RowCount() override { return file_.records.GetCount(); }
  std::string RecordId(int32_t row) override;
  bool HasCell(int32_t row, int32_t column) override;
  std::string Shown(int32_t row, int32_t column, bool names) override;
  bool LacksName(int32_t row, int32_t column, int64_t& id) override;
  std::string Stored(int32_t row, int32_t column) override;
  CellFit Fit(int32_t row, int32_t column, const std::string& utf8) override;
  void Store(int32_t row, int32_t column, const std::string& bytes) override;
  void Save() override;

  // A category value's name as the grid shows it, when the text table holds one.
  struct ShownName {
    bool found = false;
    std::string shown;
  };
  std::unique_ptr<RowScratch> NewRowScratch() override;
  bool ShowsRowsAtOnce(bool names) override;
  void ShownRowViews(int32_t first, int32_t count, bool names, RowScratch& scratch,
                     std::vector<std::string_view>& cells) override;

  bool SimplifiedEdition() const { return simplified_; }
  // For changing records directly: the row read last is read again afterwards.
  older::SIniFile& File() {
    view_.row = -1;
    return file_;
  }

 protected:
  bool BulkCell(int32_t row, int32_t column, bool names, std::string& text) override;
  bool ConvertsForDisplay() const override;
  void CollectNames(std::multimap<std::pair<int32_t, std::string>, int32_t>& names) override;

 private:
  // The keys and values of one record's slots, copied for reading a row's cells one after
  // another: a record not made yet is read from its lines and stays unmade, so that an export of
  // a large file makes no records.
  struct RowView {
    int32_t row = -1;
    std::vector<std::string> keys, values;
  };
  const RowView& ViewOf(int32_t row);
  // The text table's name for `id` as the grid shows it, converted by `converter` where it can.
  ShownName NameOf(int64_t id, DisplayConverter& converter);
  // Position of the text with `id` in a text table whose ids ascend, or -1: what FindText gives,
  // without moving its search cursor, so that threads may look up at once.
  int32_t FindAscendingId(int32_t id) const;
  std::string Display(const std::string& stored) const;
  std::string ShownValue(const std::string& value, int32_t column, bool names) const;

  older::SIniFile file_;
  std::shared_ptr<older::SIniFile> textTable_;
  std::vector<TableColumn> columns_;
  bool simplified_ = false;
  RowView view_;
  // Whether the text table's ids ascend, once ShowsRowsAtOnce has looked: -1 not yet.
  int idsAscend_ = -1;
};

// The edition flag (key "简体中文版" of section "OrvoEdit"): true for the Simplified edition.
bool OlderSimplifiedEdition(const std::string& settingsPath);

}  // namespace gameini
