#pragma once

#include <QList>
#include <QTableView>

#include "common/InPlaceEditing.h"

class QLineEdit;

namespace common {

// The role under which a grid's model answers a cell's text with the entity-name lookup switched
// off: the text the in-place editor starts from and compares against.
inline constexpr int kRawTextRole = Qt::UserRole + 1;

// A report grid whose cells are edited in place: a click lays an edit box exactly over the cell,
// and leaving it writes the text back through the model and reports the change. Pressing the left
// button and dragging selects the rows in between.
//
// Enter in the editor ends the edit and Escape discards it; either leaves the cell current.
//
// Subclasses change behaviour through the virtual hooks: which editor a click opens
// (StartEditAt), how an editor is opened and closed (BeginTextEdit, EndEdit), which editors exist
// (CreateEditors), and how the raw text is read and a value written (GetRawText, SetCellValue).
class CListCtrlEx : public QTableView, public InPlaceEditing {
  Q_OBJECT

 public:
  static constexpr int kEditBoxId = 1111;
  static constexpr int kCellChangedCode = 1026;

  explicit CListCtrlEx(QWidget* parent = nullptr);
  ~CListCtrlEx() override;

  // Creates the hidden edit box 1111 (bordered, centred text) and enables in-place editing.
  virtual void CreateEditors();
  virtual void BeginTextEdit(int row, int column);
  // Writes the edited text when it changed and commit-on-end is set, then hides the editor.
  void EndEdit() override;
  // Hides the editor and keeps the cell's value.
  virtual void CancelEdit();

  // The cell's text as the model answers it for kRawTextRole (falling back to the display text).
  virtual QString GetRawText(int row, int column) const;
  // Stores `text` into the cell through the model; false outside the table.
  virtual bool SetCellValue(int row, int column, const QString& text);

  QLineEdit* EditBox() const { return editBox_; }
  bool IsEditingEnabled() const { return editingEnabled_; }
  bool IsEditing() const;
  bool CommitOnEnd() const { return commitOnEnd_; }
  void SetCommitOnEnd(bool commit) { commitOnEnd_ = commit; }
  int EditRow() const { return editRow_; }
  int EditColumn() const { return editColumn_; }
  int AnchorRow() const { return anchorRow_; }

  // Row height in pixels; every row has the same height, so huge tables lay out at once.
  void SetRowHeight(int pixels);
  // The selected rows in ascending order.
  QList<int> SelectedRows() const;
  // Selects exactly the rows first..last (in either order).
  void SelectRowRange(int first, int last);

 signals:
  // Notification 1026: an in-place edit was written into (row, column).
  void CellChanged(int row, int column);

 protected:
  // What a plain click on (row, column) starts: a text edit, except in column 0 or off the rows.
  virtual void StartEditAt(int row, int column);
  // Reports a written edit to the owner.
  void NotifyCellChanged(int row, int column);
  void SetEditCell(int row, int column) {
    editRow_ = row;
    editColumn_ = column;
  }
  // Lays an editor widget over the cell and gives it the focus.
  void PlaceEditor(QWidget* editor, int row, int column);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // The cells as QTableView paints them, then the grid lines as fills (see PaintGridLines).
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Enter ends and Escape cancels the edit of an editor's key press; true when the key was one of
  // them. Taken here, the keys never reach a dialog around the grid, whose default button or
  // Cancel would end the whole dialog instead of the edit.
  bool EndOrCancelOnKey(QEvent* event);

 private:
  void OnClicked(const QModelIndex& index);

  QLineEdit* editBox_ = nullptr;
  bool editingEnabled_ = false;
  bool commitOnEnd_ = true;
  bool ending_ = false;
  int editRow_ = -1;
  int editColumn_ = -1;
  int anchorRow_ = -1;
  Qt::KeyboardModifiers clickModifiers_;
};

}  // namespace common
