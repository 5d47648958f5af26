/*
 * Lays an editor over a table cell and steers it from mouse, keyboard and scrolling. A left press
 * ends the edit and sets the drag anchor, moving selects the rows between anchor and pointer, and
 * a release on the anchor row without a drag becomes OnItemClick, which may call BeginEdit. The
 * edited cell is kept in m_nEditRow and m_nEditColumn. EndEdit here just hides the editor and
 * emits its text, so storing it is up to an override. BeginEdit does nothing until
 * CreateCellEditor has run.
 */
#include "newer/ui/CListViewEx.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "common/grid/GridCellDelegate.h"
#include "common/grid/GridLines.h"
#include "newer/ui/CEditEx.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini {

CListViewEx::CListViewEx(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setShowGrid(true);
  // The solid grid is painted by paintEvent.
  setGridStyle(Qt::NoPen);
  verticalHeader()->hide();
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setHighlightSections(false);
  setItemDelegate(new common::GridCellDelegate(this));
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int logicalIndex) { OnColumnClick(logicalIndex); });
  // Scrolling ends the edit before the list moves, so an editor never floats over another cell.
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { EndEdit(); });
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this] { EndEdit(); });
}

CListViewEx::~CListViewEx() = default;

void CListViewEx::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  common::PaintGridLines(*this, event->region(), option);
}

void CListViewEx::OnInitialUpdate() {
  QHeaderView* rows = verticalHeader();
  // The style's minimum section size can exceed kRowHeight, so it is lowered before the 19-pixel
  // height is set.
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(kRowHeight);
  rows->setSectionResizeMode(QHeaderView::Fixed);
}

void CListViewEx::CreateCellEditor() {
  // As a child of the viewport the editor shares its coordinates, so BeginEdit can use
  // visualRect() unchanged.
  m_wndEdit = new CEditEx(viewport());
  m_wndEdit->setObjectName(QString::number(kIdCellEditor));
  m_wndEdit->setAlignment(Qt::AlignCenter);
  m_wndEdit->hide();
  connect(m_wndEdit, &CEditEx::enterPressed, this, [this] { EndEdit(); });
  connect(m_wndEdit, &CEditEx::upPressed, this, [this] { MoveEditUp(); });
  connect(m_wndEdit, &CEditEx::downPressed, this, [this] { MoveEditDown(); });
  connect(m_wndEdit, &CEditEx::escapePressed, this, [this] { CancelEdit(); });
  connect(m_wndEdit, &CEditEx::focusLost, this, [this] {
    // HideEditor moves the focus itself; without this test, Escape would reach EndEdit through
    // focusLost and hand over the text it should drop.
    if (!m_bHidingEditor) EndEdit();
  });
  m_bEditEnabled = true;
}

void CListViewEx::CreateTextEditor() {
  m_wndTextEdit = new QPlainTextEdit(viewport());
  m_wndTextEdit->setObjectName(QString::number(kIdTextEditor));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(17);
  m_wndTextEdit->setFont(font);
  m_wndTextEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_wndTextEdit->hide();
  m_wndTextEdit->installEventFilter(this);
}

bool CListViewEx::IsEditing() const {
  // isHidden() tells whether the editor itself was hidden, independent of whether the window
  // around it is on screen.
  return (m_wndEdit && !m_wndEdit->isHidden()) || (m_wndTextEdit && !m_wndTextEdit->isHidden());
}

bool CListViewEx::CellTextFits(const QModelIndex& index, const QString& text) const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  option.text = text;
  option.features |= QStyleOptionViewItem::HasDisplay;
  // The style paints a cell's text inside these bounds and cuts what is wider.
  const QRect bounds = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
  // The text is inset by this margin on both sides: with a focus margin of 2 it is 3, so bounds of
  // 100 pixels leave 94 for the text.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return option.fontMetrics.horizontalAdvance(text) <= bounds.width() - 2 * margin;
}

// Lays out each block again at the given width instead of asking the editor, whose own layout
// follows its present size. With a frame of 1 and a document margin of 4, a width of 200 leaves
// lines of 190; three lines of 20 pixels then give 60 + 8 + 1 + 2 = 71. An empty block still
// counts as one line.
int CListViewEx::TextEditorHeight(int width, int* lines) const {
  const QTextDocument* document = m_wndTextEdit->document();
  const qreal margin = document->documentMargin();
  const int frame = m_wndTextEdit->frameWidth();
  const qreal lineWidth = width - 2 * frame - 2 * margin;
  qreal height = 0;
  int count = 0;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    QTextLayout layout(block.text(), m_wndTextEdit->font());
    layout.setTextOption(document->defaultTextOption());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(lineWidth);
      height += line.height();
      ++count;
    }
    layout.endLayout();
  }
  if (lines) *lines = count;
  // The editor scrolls unless a pixel is left below the margin under the last line.
  return static_cast<int>(std::ceil(height + 2 * margin)) + 1 + 2 * frame;
}

void CListViewEx::BeginEdit(int row, int column) {
  if (!m_wndEdit) return;
  // The old edit ends before the row and column change, so an EndEdit override still finds the
  // cell it belongs to. Column 0 is not editable, and a bad target leaves no editor open.
  if (!m_wndEdit->isHidden()) EndEdit();
  if (column <= 0 || row < 0 || !model()) {
    m_wndEdit->hide();
    return;
  }
  m_nEditColumn = column;
  m_nEditRow = row;
  const QModelIndex index = model()->index(row, column);
  m_wndEdit->setText(model()->data(index, Qt::EditRole).toString());
  m_wndEdit->setGeometry(visualRect(index));
  m_wndEdit->show();
  m_wndEdit->setFocus();
  m_wndEdit->selectAll();
}

void CListViewEx::EndEdit() {
  if (!m_wndEdit || m_wndEdit->isHidden()) return;
  const QString text = m_wndEdit->text();
  // Hiding comes before the signal: a handler that calls EndEdit again returns at the first test,
  // and IsEditing() no longer counts this editor.
  HideEditor(m_wndEdit);
  emit editEnded(text);
}

void CListViewEx::CancelEdit() {
  if (m_wndEdit && !m_wndEdit->isHidden()) HideEditor(m_wndEdit);
  if (m_wndTextEdit && !m_wndTextEdit->isHidden()) HideEditor(m_wndTextEdit);
}

bool CListViewEx::eventFilter(QObject* watched, QEvent* event) {
  // Enter is a line break in the multi-line editor; only Escape ends its edit.
  if (m_wndTextEdit && watched == m_wndTextEdit && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    CancelEdit();
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void CListViewEx::HideEditor(QWidget* editor) {
  if (editor->hasFocus()) {
    m_bHidingEditor = true;
    setFocus(Qt::OtherFocusReason);
    m_bHidingEditor = false;
  }
  editor->hide();
}

void CListViewEx::RefreshItems() { viewport()->update(); }

int CListViewEx::CollectSelection() {
  m_selection.clear();
  if (selectionModel()) {
    const QModelIndexList rows = selectionModel()->selectedRows();
    m_selection.reserve(static_cast<size_t>(rows.size()));
    for (const QModelIndex& index : rows) m_selection.push_back(index.row());
    // selectedRows() promises no order, while Selection() is documented as ascending.
    std::sort(m_selection.begin(), m_selection.end());
  }
  return static_cast<int>(m_selection.size());
}

void CListViewEx::OnItemClick(int row, int column, bool ctrlHeld) {
  EndEdit();
  // A click with Ctrl held only changes the selection and opens no editor.
  if (!ctrlHeld && m_bEditEnabled) BeginEdit(row, column);
}

void CListViewEx::OnColumnClick(int) { EndEdit(); }

void CListViewEx::OnRightButtonDown(const QPoint&) {}

void CListViewEx::MoveEditUp() {
  if (m_nEditRow < 1) return;
  MoveEditTo(m_nEditRow - 1);
}

void CListViewEx::MoveEditDown() {
  // On the last row the key does nothing and the editor stays open: with 5 rows, row 4 gives 4 + 1
  // >= 5.
  if (!model() || m_nEditRow + 1 >= model()->rowCount()) return;
  MoveEditTo(m_nEditRow + 1);
}

void CListViewEx::MoveEditTo(int row) {
  // scrollTo() moves the scroll bars without their actionTriggered signal, so the edit is ended by
  // hand. Scrolling must precede BeginEdit, which places the editor at the cell's current
  // rectangle.
  if (IsEditing()) EndEdit();
  scrollTo(model()->index(row, m_nEditColumn));
  BeginEdit(row, m_nEditColumn);
}

void CListViewEx::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    EndEdit();
    // rowAt() gives -1 below the last row, and a negative anchor makes mouseMoveEvent ignore the
    // drag.
    m_nDragAnchor = m_nDragLast = rowAt(pos.y());
    m_bDragged = false;
    setFocus();
    QTableView::mousePressEvent(event);
    return;
  }
  if (event->button() == Qt::RightButton) {
    QTableView::mousePressEvent(event);
    EndEdit();
    OnRightButtonDown(pos);
    return;
  }
  QTableView::mousePressEvent(event);
}

// The second press of a double click counts as an ordinary press, so its release can open the
// editor again.
void CListViewEx::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CListViewEx::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) {
    m_nDragAnchor = -1;
    QTableView::mouseMoveEvent(event);
    return;
  }
  const int row = rowAt(event->position().toPoint().y());
  if (m_nDragAnchor < 0 || row < 0) return;
  DragTo(row);
}

// Touches only the rows between the previous and the present pointer row. With anchor 5, last row
// 8 and the pointer now on 3, rows 3 to 5 are selected and 6 to 8 deselected.
void CListViewEx::DragTo(int row) {
  if (!model() || !selectionModel()) return;
  const int lo = std::min(m_nDragAnchor, row);
  const int hi = std::max(m_nDragAnchor, row);
  const int from = std::min(m_nDragLast, row);
  const int to = std::max(m_nDragLast, row);
  for (int i = from; i <= to; ++i) {
    const auto flags =
        (i >= lo && i <= hi) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    selectionModel()->select(model()->index(i, 0), flags | QItemSelectionModel::Rows);
  }
  // Stays set until the next left press, so dragging away and back to the anchor row does not
  // count as a click.
  if (row != m_nDragAnchor) m_bDragged = true;
  m_nDragLast = row;
}

void CListViewEx::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || m_bDragged) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid() || index.row() != m_nDragAnchor) return;
  OnItemClick(index.row(), index.column(), event->modifiers() & Qt::ControlModifier);
}

void CListViewEx::wheelEvent(QWheelEvent* event) {
  // Ends the edit even when the list has no room left to scroll.
  EndEdit();
  QTableView::wheelEvent(event);
}

}  // namespace pelkini
