#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "common/TypedCellStore.h"
#include "older/data/SIniFile.h"

class QUndoStack;

namespace common {
class DocumentJournal;
}

namespace orvoini {

class COrvoINIApp;

// The grid's view of one data file: row r is record r, column c is slot c. Every cell shows its
// value in display form, except that category columns show the name of the id they hold;
// kRawTextRole gives the text with that lookup switched off, and an edit normalises the typed text
// by the column kind and stores it in stored form. Every change is a step of the model's edit
// history, applied through StoreBytes, which reports it as changed data.
class TableModel : public QAbstractTableModel, public common::TypedCellStore {
  Q_OBJECT

 public:
  TableModel(COrvoINIApp& app, older::SIniFile& table, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The cell text; `useCategory` false gives the text without the name lookup.
  QString CellText(int row, int column, bool useCategory) const;
  // What the cell shows: the start of a huge text, of which only the start is converted.
  QString ShownText(int row, int column) const;
  // Normalises, converts and stores a typed value as one step; false outside the table. A text
  // equal to the cell's display form leaves the stored bytes as they are, and of another text
  // only what the edit inserted or replaced is converted: the rest keeps its stored bytes.
  bool SetCellValue(int row, int column, const QString& text);
  // Stores `text` into the column of every row as SetCellValue does, as one step called `name`;
  // no step when no stored byte changes.
  void SetColumnValue(const QList<int>& rows, int column, const QString& text, const QString& name);
  // Why `text`, typed into the in-place editor or 修改 (which show a category column's number),
  // cannot be stored; empty when it can. A text column's value must read back as typed.
  QString EditMisfit(int column, const QString& text) const;
  // Pasted and replaced values: a category column takes a name of its category, 无 or an id.
  QString CellMisfit(int row, int column, const QString& text) const override;
  bool StoreTypedCells(const std::vector<common::TypedCell>& cells, const QString& name) override;
  QString EmptiedText(int row, int column) const override;
  // Puts exactly these stored bytes into the cell, outside the history: what a step does.
  void StoreBytes(int row, int column, const std::string& bytes);
  // The typed characters (GBK) that storing `text` would write as "?".
  std::vector<std::string> LostCharacters(int row, int column, const QString& text) const;

  // Rebuilds rows and columns after the table was loaded.
  void Reload();
  void SetHeaderText(int column, const QString& text);
  // Every cell may show another text (edition flag, text table or categories changed).
  void RefreshAll();

  // The edit history of the data file.
  QUndoStack* History() const { return history_; }
  // Where every step done, undone or redone is journalled (null: nowhere).
  void SetJournal(common::DocumentJournal* journal) { journal_ = journal; }
  common::DocumentJournal* Journal() const { return journal_; }
  // The bytes a cell holds; nullopt outside the table.
  std::optional<std::string> StoredBytes(int row, int column) const;

 private:
  const std::string* ValueAt(int row, int column) const;
  // Why a value typed into the column would not come back from the file as stored.
  QString ReadBackMisfit(int column, const QString& text) const;
  // The text shown for a stored value of the column.
  QString ValueText(const std::string& value, int column, bool useCategory) const;
  std::string* MutableValueAt(int row, int column);
  // The typed value in the column's form, in display form.
  std::string TypedValue(int column, const QString& text) const;
  int32_t ColumnKind(int column) const;
  // The category whose names the column shows, or kNoCategory.
  int ShownCategory(int column) const;
  // The value a category column keeps for a shown name, 无 or an id; nullopt for anything else.
  std::optional<QString> CategoryValue(int category, const QString& text) const;
  // The bytes storing `text` leaves in the cell, nullopt when they are the bytes it holds.
  std::optional<std::string> StoredValue(int row, int column, const QString& text) const;

  COrvoINIApp& app_;
  older::SIniFile& table_;
  int rows_ = 0;
  int columns_ = 0;
  QStringList headers_;
  QUndoStack* history_;
  common::DocumentJournal* journal_ = nullptr;
};

}  // namespace orvoini
