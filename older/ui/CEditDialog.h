#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "older/data/SIniFile.h"
#include "older/ui/IdBases.h"
#include "platform/ContentHash.h"
#include "platform/DocumentLock.h"

class QMenu;

namespace common {
class CListCtrlEx;
class DocumentJournal;
}  // namespace common

namespace orvoini {

class COrvoINIApp;
class TableModel;

// A table page: one opened data file as a grid of records, with entity names in category
// columns, in-place editing, and the commands 修改, 全选 and STRING of its context menu. Changes of
// the data file are steps of its model's history; STRING edits are steps of the text table's.
class CEditDialog : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 106;
  static constexpr int kListId = 1001;

  explicit CEditDialog(COrvoINIApp& app, QWidget* parent = nullptr);
  ~CEditDialog() override;

  // Loads the data file and builds the columns; false when the file could not be read.
  bool Fill(const std::string& path);

  older::SIniFile& Table() { return table_; }
  common::CListCtrlEx* Grid() const { return grid_; }
  TableModel* Model() const { return model_; }
  QString Caption() const;
  IdBases Bases() const { return bases_; }

  // Steps the data file is away from its saved state (0: nothing to save).
  int32_t Modified() const;
  // The in-place editor is open and holds a text other than the cell's.
  bool HasPendingEdit() const;
  // Ends the edit in progress, storing its text as leaving the editor does.
  void EndEdit();
  // Writes the data file to its own path and marks its history saved; throws
  // platform::FileError, keeping the history's state.
  void Save();
  // Another program changed or replaced the file since it was read or last saved here; a file
  // only touched since, its bytes unchanged, is no change.
  bool ChangedOnDisk();
  // The lock of the page's file (or none), and whether the page was opened read-only because
  // another program holds it; a read-only page is saved under another name.
  void KeepLock(std::unique_ptr<platform::DocumentLock> lock, bool readOnly);
  std::unique_ptr<platform::DocumentLock> TakeLock() { return std::move(lock_); }
  bool ReadOnly() const { return readOnly_; }
  // True the first time the file's present version is noticed, so that a change is told once.
  bool NoticeDiskVersion();
  // Writes the data file to `target`, which becomes its file, locked, and no longer read-only;
  // throws platform::FileError, keeping the page as it was.
  void SaveAs(const std::string& target);

  // Header text of a column; a column with a text is shown.
  void SetColumnHeader(int column, const QString& text);
  // Every cell may show another text.
  void Refresh();

  // The cell the context menu was opened on (row -1: below the rows).
  void SetClickedCell(int row, int column) {
    clickedRow_ = row;
    clickedColumn_ = column;
  }
  void Modify();
  void SelectAll();
  void EditTexts();

 signals:
  // The history's state or the text of the edit in progress changed.
  void ModifiedChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowContextMenu(const QPoint& position);
  void BuildColumns();

  COrvoINIApp& app_;
  older::SIniFile table_;
  platform::FileVersion loaded_;
  std::unique_ptr<platform::DocumentLock> lock_;
  bool readOnly_ = false;
  std::optional<platform::FileStamp> noticed_;
  common::CListCtrlEx* grid_;
  TableModel* model_;
  common::DocumentJournal* journal_;
  QMenu* menu_;
  IdBases bases_;
  int clickedRow_ = -1;
  int clickedColumn_ = -1;
};

}  // namespace orvoini
