#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include "common/grid/CListCtrlEx.h"

namespace {

// The viewport painted for `region` only, as a partial repaint paints it, on a canvas of
// `ratio` device pixels per pixel.
QImage Painted(common::CListCtrlEx& grid, const QRegion& region, qreal ratio) {
  const QSize size = grid.viewport()->size() * ratio;
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::magenta);
  grid.viewport()->render(&image, QPoint(), region);
  return image;
}

// The grid's lines, painted as fills, are the lines the table view's own solid pen paints:
// whole and partial repaints (several rectangles, a column scrolled half out of view), hidden
// rows and columns, alternating rows, right to left, a translucent grid colour (where lines
// cross, both paint the pixel twice) and a canvas of two device pixels per pixel.
TEST(GridLinesTest, FilledLinesAreThePensLines) {
  QStandardItemModel model(40, 9);
  for (int row = 0; row < model.rowCount(); ++row)
    for (int column = 0; column < model.columnCount(); ++column)
      model.setItem(row, column, new QStandardItem(QString::number(row * 100 + column)));
  common::CListCtrlEx grid;
  grid.setModel(&model);
  grid.SetRowHeight(19);
  grid.resize(520, 300);
  grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  grid.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  for (int column = 0; column < model.columnCount(); ++column)
    grid.setColumnWidth(column, 40 + 13 * column);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  ASSERT_EQ(grid.gridStyle(), Qt::NoPen);

  QPalette translucent = grid.palette();
  translucent.setColor(QPalette::Window, QColor(40, 90, 160, 120));
  const QRect whole = grid.viewport()->rect();
  const QRegion parts =
      QRegion(3, 5, 200, 61) + QRegion(250, 40, 100, 200) + QRegion(0, 280, 520, 9);
  struct Case {
    const char* name;
    bool hidden, alternate, rightToLeft, translucent;
  };
  const Case cases[] = {{"plain", false, false, false, false},
                        {"hidden rows and columns", true, false, false, false},
                        {"alternating rows, some hidden", true, true, false, false},
                        {"right to left", true, false, true, false},
                        {"translucent colour", false, false, false, true}};
  for (const Case& c : cases) {
    grid.setRowHidden(3, c.hidden);
    grid.setRowHidden(4, c.hidden);
    grid.setColumnHidden(2, c.hidden);
    grid.setAlternatingRowColors(c.alternate);
    grid.setLayoutDirection(c.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    grid.setPalette(c.translucent ? translucent : QPalette());
    grid.horizontalScrollBar()->setValue(57);
    grid.verticalScrollBar()->setValue(45);
    for (const QRegion& region : {QRegion(whole), parts}) {
      for (const qreal ratio : {1.0, 2.0}) {
        grid.setGridStyle(Qt::NoPen);
        const QImage filled = Painted(grid, region, ratio);
        grid.setGridStyle(Qt::SolidLine);
        const QImage stroked = Painted(grid, region, ratio);
        EXPECT_TRUE(filled == stroked)
            << c.name << ", " << region.rectCount() << " rectangles, ratio " << ratio;
      }
    }
    grid.setGridStyle(Qt::NoPen);
  }
}

}  // namespace
