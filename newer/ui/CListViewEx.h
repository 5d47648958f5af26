#pragma once

#include <QTableView>
#include <cstdint>
#include <vector>

#include "common/InPlaceEditing.h"

class QPlainTextEdit;

namespace pelkini {

class CEditEx;

// A report list with in-place cell editors laid over the edited cell (a single-line editor and a
// multi-line one), fixed row heights, row selection by dragging with the left button, and the
// collection of the selected rows. What an edit means is left to derived views.
class CListViewEx : public QTableView, public common::InPlaceEditing {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 19;
  static constexpr int kTextEditorLineHeight = 20;
  // The multi-line editor reaches this far above the edited cell.
  static constexpr int kTextEditorTopMargin = 4;

  explicit CListViewEx(QWidget* parent = nullptr);
  ~CListViewEx() override;

  void EndEdit() override;
  virtual void RefreshItems();
  virtual void BeginEdit(int row, int column);
  // Hides the open editor and keeps the cell's value (Escape).
  void CancelEdit();

  // The selected rows in ascending order; returns their count.
  int CollectSelection();
  const std::vector<int32_t>& Selection() const { return m_selection; }

  bool IsEditing() const;
  // Whether `text` shows whole in the cell at the cell's present width.
  bool CellTextFits(const QModelIndex& index, const QString& text) const;
  int EditRow() const { return m_nEditRow; }
  int EditColumn() const { return m_nEditColumn; }
  CEditEx* CellEditor() const { return m_wndEdit; }
  QPlainTextEdit* TextEditor() const { return m_wndTextEdit; }

 signals:
  // Raised by the base EndEdit with the editor's text; nothing in the program needs it.
  void editEnded(const QString& text);

 protected:
  void OnInitialUpdate();
  void CreateCellEditor();
  void CreateTextEditor();

  // A click on a cell that did not start a drag; `ctrlHeld` when the Ctrl key was down.
  virtual void OnItemClick(int row, int column, bool ctrlHeld);
  virtual void OnColumnClick(int column);
  virtual void OnRightButtonDown(const QPoint& pos);

  void MoveEditUp();
  void MoveEditDown();
  // Hides an editor, giving the keyboard to the list first when the editor has it: hiding the
  // focused editor would pass the focus on as a Tab does and move the current cell.
  void HideEditor(QWidget* editor);
  // The multi-line editor's height that shows every line of its text at `width`, lines that
  // wrap included; and how many lines that is.
  int TextEditorHeight(int width, int* lines) const;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // The cells as QTableView paints them, then the grid lines as fills (common::PaintGridLines).
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  bool m_bEditEnabled = false;
  int m_nEditColumn = 0;
  int m_nEditRow = 0;
  int m_nDragAnchor = -1;
  int m_nDragLast = -1;
  bool m_bDragged = false;
  bool m_bHidingEditor = false;
  CEditEx* m_wndEdit = nullptr;
  QPlainTextEdit* m_wndTextEdit = nullptr;

 private:
  void MoveEditTo(int row);
  void DragTo(int row);

  std::vector<int32_t> m_selection;
};

}  // namespace pelkini
