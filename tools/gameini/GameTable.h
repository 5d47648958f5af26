#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gameini {

enum class ColumnKind { kText, kInteger, kFloat };

// `text` between double quotes, for messages.
inline std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

// A column as the grids show it: caption (UTF-8), entity category (0: none) and value kind.
struct TableColumn {
  std::string caption;
  int32_t category = 0;
  ColumnKind kind = ColumnKind::kText;
};

// A typed value checked against its column: the bytes to store, or why it does not fit.
struct CellFit {
  bool fits = false;
  std::string stored;
  std::string reason;
};

// A data file of either edition as rows of cells in UTF-8, shown as the programs' grids show
// them, and edited as the grids store edits. Cells are addressed by row (record in file order)
// and column.
class GameTable {
 public:
  virtual ~GameTable() = default;

  virtual const std::string& Path() const = 0;
  virtual const std::vector<TableColumn>& Columns() const = 0;
  virtual int32_t RowCount() = 0;
  // The record's section name.
  virtual std::string RecordId(int32_t row) = 0;
  // Whether the record has a key line for the column.
  virtual bool HasCell(int32_t row, int32_t column) = 0;
  // The cell as the grid shows it; `names` false shows the numbers of category columns. An id the
  // text table lacks shows as its number, so that no value is lost.
  virtual std::string Shown(int32_t row, int32_t column, bool names) = 0;
  // Whether the cell is a category value whose id the text table lacks; the id is then set. False
  // without a text table.
  virtual bool LacksName(int32_t row, int32_t column, int64_t& id) = 0;
  // The stored bytes of the cell.
  virtual std::string Stored(int32_t row, int32_t column) = 0;
  // What storing `utf8` into the cell would store, as the grid's edit would, or why it cannot.
  virtual CellFit Fit(int32_t row, int32_t column, const std::string& utf8) = 0;
  virtual void Store(int32_t row, int32_t column, const std::string& bytes) = 0;
  // Writes the file safely; throws platform::FileError, leaving it untouched.
  virtual void Save() = 0;

  // `count` records from `first` as export rows (record id, then every column as Shown gives
  // it, empty where the record has no key line), one after another in `cells`. Converts the
  // stored texts for display in one batch, which a large table needs.
  void ShownRows(int32_t first, int32_t count, bool names, std::vector<std::string>& cells);

  // What one thread's ShownRowViews calls keep from one call to the next.
  class RowScratch {
   public:
    virtual ~RowScratch() = default;
  };
  virtual std::unique_ptr<RowScratch> NewRowScratch();
  // Whether several threads may call ShownRowViews at once, each with a scratch of its own and
  // rows of its own; otherwise the calls come one after another, in row order, with one scratch.
  virtual bool ShowsRowsAtOnce(bool names);
  // As ShownRows, as views valid until the next call with `scratch` or a change of the table.
  virtual void ShownRowViews(int32_t first, int32_t count, bool names, RowScratch& scratch,
                             std::vector<std::string_view>& cells);

 protected:
  // For ShownRows: the cell's text, either final (true) or as stored bytes still to be shown in
  // display form (false); the record id is column -1.
  virtual bool BulkCell(int32_t row, int32_t column, bool names, std::string& text) = 0;
  // Whether stored texts are Big5 and shown converted to Simplified GBK.
  virtual bool ConvertsForDisplay() const = 0;

  // A category column's value for a number or a name of the text table; `none` names value 0.
  CellFit FitCategory(int32_t category, const std::string& utf8, const std::string& none);
  // A value of a column of numbers or text, as the display-form GBK bytes it is typed as.
  // `lineBreak` and `commentSign` are what the edition's data layer says would not read back.
  static CellFit FitKind(ColumnKind kind, const std::string& utf8, bool lineBreak,
                         bool commentSign);
  // Every value of the category and the name it shows; filled on the first call of FitCategory.
  virtual void CollectNames(std::multimap<std::pair<int32_t, std::string>, int32_t>& names) = 0;

 private:
  bool namesCollected_ = false;
  std::multimap<std::pair<int32_t, std::string>, int32_t> names_;
};

}  // namespace gameini
