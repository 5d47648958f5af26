/*
 * Turns each rectangle of a region into one-pixel fills along the row and column edges that cross
 * it. The rectangle is first cut to the extent of the cells, then its edges are looked up in the
 * two headers, and the resulting ranges of visual indexes are walked with hidden sections skipped.
 * A painter is opened on the viewport here, so the call belongs inside the view's paint event,
 * after any other painter on the viewport has ended.
 */
#include "common/grid/GridLines.h"

#include <QHeaderView>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

namespace common {

// The lines and the order QTableView::paintEvent paints them in, for each rectangle of the
// region: under every shown row, right of every shown column, then the top and left edges some
// styles ask for when a header is hidden.
void PaintGridLines(QTableView& view, const QRegion& region, const QStyleOptionViewItem& option) {
  const QHeaderView* rows = view.verticalHeader();
  const QHeaderView* columns = view.horizontalHeader();
  if (!view.showGrid() || view.gridStyle() != Qt::NoPen || rows->count() == 0 ||
      columns->count() == 0 || view.itemDelegate() == nullptr)
    return;
  QStyle* style = view.style();
  const QColor color = QColor::fromRgba(
      static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, &view)));
  const bool rightToLeft = view.isRightToLeft();
  // The last pixel the columns cover, counted from the scrolled edge: a length of 300 at offset 50
  // gives 249. Right to left it stays 250, so in a viewport 400 wide the left limit below is 400 -
  // 250 = 150.
  const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
  const int lastY = rows->length() - rows->offset() - 1;
  QPainter painter(view.viewport());
  for (QRect dirty : region) {
    dirty.setBottom(std::min(dirty.bottom(), lastY));
    if (rightToLeft) {
      dirty.setLeft(std::max(dirty.left(), view.viewport()->width() - lastX));
    } else {
      dirty.setRight(std::min(dirty.right(), lastX));
    }
    // A rectangle wholly past the last row or column is left empty by the cut.
    if (!dirty.isValid()) continue;

    int left = columns->visualIndexAt(dirty.left());
    int right = columns->visualIndexAt(dirty.right());
    if (rightToLeft) std::swap(left, right);
    if (left == -1) left = 0;
    if (right == -1) right = columns->count() - 1;
    int bottom = rows->visualIndexAt(dirty.bottom());
    if (bottom == -1) bottom = rows->count() - 1;
    int top = 0;
    if (view.alternatingRowColors() && rows->sectionsHidden()) {
      // As the view finds its first row to paint here, sizes taken by visual index included.
      const int offset = rows->offset();
      // With row sizes 20, 20, 20 and an offset of 30, y reaches 20, then 40, and top stops at 1.
      for (int y = 0; (y += rows->sectionSize(top)) <= offset && top < bottom; ++top) {
      }
    } else {
      top = rows->visualIndexAt(dirty.top());
    }
    if (top == -1 || top > bottom) continue;
    while (rows->isSectionHidden(rows->logicalIndex(bottom))) --bottom;

    for (int visual = top; visual <= bottom; ++visual) {
      const int row = rows->logicalIndex(visual);
      if (rows->isSectionHidden(row)) continue;
      // A row at 40 that is 20 high gets its line at 59, its own last pixel.
      const int y = view.rowViewportPosition(row) + view.rowHeight(row) - 1;
      painter.fillRect(QRect(dirty.left(), y, dirty.width(), 1), color);
    }
    for (int visual = left; visual <= right; ++visual) {
      const int column = columns->logicalIndex(visual);
      if (columns->isSectionHidden(column)) continue;
      int x = view.columnViewportPosition(column);
      // Right to left a column's line lies on its left edge, so x stays as it is.
      if (!rightToLeft) x += view.columnWidth(column) - 1;
      painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), color);
    }

    if (!style->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, &view)) continue;
    // Rare and short: drawn with the view's own pen.
    painter.setPen(QPen(QBrush(color), 1, Qt::SolidLine));
    if (columns->isHidden()) {
      const int row = rows->logicalIndex(top);
      if (!rows->isSectionHidden(row)) {
        const int y = view.rowViewportPosition(row);
        // Left out when the row begins above or below the rectangle's top edge.
        if (y == dirty.top()) painter.drawLine(dirty.left(), y, dirty.right(), y);
      }
    }
    if (rows->isHidden()) {
      const int column = columns->logicalIndex(left);
      if (!columns->isSectionHidden(column)) {
        int x = view.columnViewportPosition(column);
        if (rightToLeft) x += view.columnWidth(left) - 1;
        if ((rightToLeft ? dirty.right() : dirty.left()) == x)
          painter.drawLine(x, dirty.top(), x, dirty.bottom());
      }
    }
  }
}

}  // namespace common
