/*
 * Lays one shared edit box over a table view and drives it from mouse, keyboard and scroll events.
 * A finished click opens the box through the virtual hooks; a new press, the wheel, scrolling,
 * Enter or a loss of focus leads to EndEdit, which writes through the model only when the text
 * differs from the raw text. CreateEditors has to run before clicks can edit. Dragging with the
 * left button selects rows from the one pressed first.
 */
#include "common/grid/CListCtrlEx.h"

#include <limits>

#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QWheelEvent>
#include <algorithm>

#include "common/ShownCellText.h"
#include "common/grid/GridCellDelegate.h"
#include "common/grid/GridLines.h"

namespace common {
namespace {

// A press this close to the left edge of a selected row keeps a multiple selection, so the user
// can start a drag or an edit without losing the rows already chosen.
constexpr int kSelectionKeepWidth = 20;

}  // namespace

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Qt's own triggers stay off, so that a click opens only the grid's box, by way of OnClicked.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  setWordWrap(false);
  // The solid grid is painted by paintEvent.
  setGridStyle(Qt::NoPen);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  setItemDelegate(new GridCellDelegate(this));
  connect(this, &QAbstractItemView::clicked, this, &CListCtrlEx::OnClicked);
}

// The box is a child of the viewport and outlives this destructor, so the filter comes off before
// the box's teardown can send events here.
CListCtrlEx::~CListCtrlEx() {
  if (editBox_ != nullptr) editBox_->removeEventFilter(this);
}

// Calling this again keeps the existing box and only turns editing on.
void CListCtrlEx::CreateEditors() {
  if (editBox_ == nullptr) {
    editBox_ = new QLineEdit(viewport());
    // A line edit silently cuts its text at 32,767 characters; a stored value may be longer.
    editBox_->setMaxLength(std::numeric_limits<int>::max());
    editBox_->setObjectName(QString::number(kEditBoxId));
    editBox_->setAlignment(Qt::AlignCenter);
    editBox_->setFrame(true);
    editBox_->setGeometry(0, 0, 0, 0);
    editBox_->hide();
    editBox_->installEventFilter(this);
  }
  editingEnabled_ = true;
}

// Asks whether the box was hidden explicitly, so an open editor counts even while its window is
// not on screen.
bool CListCtrlEx::IsEditing() const { return editBox_ != nullptr && !editBox_->isHidden(); }

void CListCtrlEx::BeginTextEdit(int row, int column) {
  if (editBox_ == nullptr) return;
  editRow_ = row;
  editColumn_ = column;
  const QModelIndex index = model() != nullptr ? model()->index(row, column) : QModelIndex();
  // A huge value shows its start, read-only, instead of being laid out whole.
  const bool tooLong = index.data(kTooLongToEditRole).toBool();
  // Read-only also keeps EndEdit from storing the display text in place of the real value.
  editBox_->setReadOnly(tooLong);
  editBox_->setText(tooLong ? index.data(Qt::DisplayRole).toString() : GetRawText(row, column));
  PlaceEditor(editBox_, row, column);
  editBox_->selectAll();
}

void CListCtrlEx::EndEdit() {
  // Moving the focus below sends the box a FocusOut, and the event filter calls EndEdit again;
  // `ending_` stops that second run.
  if (editBox_ == nullptr || editBox_->isHidden() || ending_) return;
  ending_ = true;
  if (commitOnEnd_ && !editBox_->isReadOnly()) {
    const QString text = editBox_->text();
    if (text != GetRawText(editRow_, editColumn_)) {
      // A text the model refuses sends no CellChanged, but the edit ends all the same.
      if (SetCellValue(editRow_, editColumn_, text)) NotifyCellChanged(editRow_, editColumn_);
    }
  }
  if (editingEnabled_) {
    // Hiding the focused editor first would hand the focus on as a Tab does and move the
    // current cell; the grid takes the focus back before the editor goes.
    if (editBox_->hasFocus()) setFocus(Qt::OtherFocusReason);
    editBox_->hide();
  }
  ending_ = false;
}

// Runs the usual end with writing switched off, then puts back the caller's commit setting.
void CListCtrlEx::CancelEdit() {
  const bool commit = commitOnEnd_;
  commitOnEnd_ = false;
  EndEdit();
  commitOnEnd_ = commit;
}

QString CListCtrlEx::GetRawText(int row, int column) const {
  if (model() == nullptr) return {};
  const QModelIndex index = model()->index(row, column);
  const QVariant raw = index.data(kRawTextRole);
  // Only an invalid answer falls back to the display text; an empty raw text counts as the cell's
  // text.
  return raw.isValid() ? raw.toString() : index.data(Qt::DisplayRole).toString();
}

bool CListCtrlEx::SetCellValue(int row, int column, const QString& text) {
  if (model() == nullptr || row < 0 || column < 0 || row >= model()->rowCount() ||
      column >= model()->columnCount())
    return false;
  return model()->setData(model()->index(row, column), text, Qt::EditRole);
}

void CListCtrlEx::SetRowHeight(int pixels) {
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(pixels);
}

QList<int> CListCtrlEx::SelectedRows() const {
  QList<int> rows;
  if (selectionModel() == nullptr) return rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    // Ranges come in no fixed order and may share rows: 5..6 and 2..3 give 5, 6, 2, 3, which needs
    // the sort before unique can drop neighbouring duplicates.
    for (int row = range.top(); row <= range.bottom(); ++row) rows.append(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void CListCtrlEx::SelectRowRange(int first, int last) {
  if (model() == nullptr || selectionModel() == nullptr || model()->columnCount() == 0) return;
  const int top = std::min(first, last);
  const int bottom = std::max(first, last);
  // The range spans all columns because selecting through the selection model does not apply the
  // view's whole-row behaviour.
  const QItemSelection rows(model()->index(top, 0),
                            model()->index(bottom, model()->columnCount() - 1));
  selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
}

void CListCtrlEx::StartEditAt(int row, int column) {
  // The column is stored even when no edit starts, while the row keeps its earlier value.
  editColumn_ = column;
  if (column > 0 && row >= 0) {
    editRow_ = row;
    BeginTextEdit(row, column);
  } else if (editBox_ != nullptr) {
    editBox_->hide();
  }
}

void CListCtrlEx::NotifyCellChanged(int row, int column) { emit CellChanged(row, column); }

void CListCtrlEx::PlaceEditor(QWidget* editor, int row, int column) {
  const QModelIndex index = model()->index(row, column);
  // Scrolling comes first: it ends any open edit through scrollContentsBy, which does nothing
  // while the box is hidden, and it settles where visualRect finds the cell.
  scrollTo(index);
  editor->setGeometry(visualRect(index));
  editor->show();
  editor->raise();
  editor->setFocus(Qt::MouseFocusReason);
}

void CListCtrlEx::mousePressEvent(QMouseEvent* event) {
  // The old edit is written before the press can change the selection or the current cell.
  EndEdit();
  if (event->button() != Qt::LeftButton) {
    QTableView::mousePressEvent(event);
    return;
  }
  const QPoint pos = event->position().toPoint();
  anchorRow_ = rowAt(pos.y());
  // A press below the last row goes no further, so the selection stays, and the anchor of -1 makes
  // a following drag select nothing.
  if (anchorRow_ < 0) return;
  if (selectionModel() != nullptr && selectionModel()->isRowSelected(anchorRow_) &&
      pos.x() < kSelectionKeepWidth)
    return;
  clickModifiers_ = event->modifiers();
  QTableView::mousePressEvent(event);
}

void CListCtrlEx::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) {
    const int row = rowAt(event->position().toPoint().y());
    // Each move selects anew from the anchor, so dragging back shrinks the selection: from row 4
    // to 8 and back to 6 leaves 4..6. Off the rows the last selection stays.
    if (anchorRow_ >= 0 && row >= 0) SelectRowRange(anchorRow_, row);
    return;
  }
  QTableView::mouseMoveEvent(event);
}

void CListCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
  // The base class emits clicked from within its release handling, so OnClicked needs the
  // modifiers stored before that call.
  clickModifiers_ = event->modifiers();
  QTableView::mouseReleaseEvent(event);
}

void CListCtrlEx::wheelEvent(QWheelEvent* event) {
  EndEdit();
  QTableView::wheelEvent(event);
}

void CListCtrlEx::scrollContentsBy(int dx, int dy) {
  // The edit ends while the box still lies over its cell; scrolling by code passes through here
  // too.
  EndEdit();
  QTableView::scrollContentsBy(dx, dy);
}

void CListCtrlEx::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  PaintGridLines(*this, event->region(), option);
}

bool CListCtrlEx::eventFilter(QObject* watched, QEvent* event) {
  // The FocusOut itself is still passed on, so the box can finish its own handling.
  if (watched == editBox_ && event->type() == QEvent::FocusOut) EndEdit();
  if (watched == editBox_ && EndOrCancelOnKey(event)) return true;
  return QTableView::eventFilter(watched, event);
}

bool CListCtrlEx::EndOrCancelOnKey(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    EndEdit();
    return true;
  }
  if (key == Qt::Key_Escape) {
    CancelEdit();
    return true;
  }
  return false;
}

void CListCtrlEx::OnClicked(const QModelIndex& index) {
  // A Ctrl click only changes the selection and opens no editor.
  if ((clickModifiers_ & Qt::ControlModifier) || !editingEnabled_) return;
  EndEdit();
  StartEditAt(index.row(), index.column());
}

}  // namespace common
