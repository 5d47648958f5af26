#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include "common/grid/CListCtrlEx.h"
#include "common/grid/GridCellDelegate.h"

namespace {

QImage Screen(common::CListCtrlEx& grid) { return grid.viewport()->grab().toImage(); }

// The grid's cells look exactly as the style paints them: centred and left-aligned texts, texts
// that fit and texts elided at the cell's end, Chinese and Latin, empty cells, a text with a
// line break, selected rows and the focused cell; painted once and again from what was kept.
TEST(GridCellDelegateTest, CellsLookAsTheStylePaintsThem) {
  const QString texts[] = {
      QStringLiteral("12"),
      QStringLiteral("东湖城"),
      QStringLiteral("长枪兵长枪兵长枪兵长枪兵"),
      QStringLiteral("A rather long Latin text"),
      QString(),
      QStringLiteral("第一行\n第二行"),
      QStringLiteral("-3.25"),
      QString(1001, QLatin1Char('x')),
  };
  QStandardItemModel model(0, 4);
  for (int row = 0; row < 12; ++row) {
    QList<QStandardItem*> items;
    for (int column = 0; column < 4; ++column) {
      auto* item = new QStandardItem(texts[(row * 4 + column) % std::size(texts)]);
      item->setTextAlignment(column == 3 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
      items.append(item);
    }
    model.appendRow(items);
  }
  common::CListCtrlEx grid;
  grid.setModel(&model);
  grid.SetRowHeight(19);
  grid.resize(420, 300);
  grid.setColumnWidth(1, 140);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.SelectRowRange(2, 4);
  grid.selectionModel()->setCurrentIndex(model.index(3, 1), QItemSelectionModel::NoUpdate);
  grid.setFocus();
  QApplication::processEvents();

  ASSERT_NE(qobject_cast<common::GridCellDelegate*>(grid.itemDelegate()), nullptr);
  const QImage first = Screen(grid);
  const QImage again = Screen(grid);
  grid.setItemDelegate(new QStyledItemDelegate(&grid));
  const QImage style = Screen(grid);
  EXPECT_TRUE(first == style);
  EXPECT_TRUE(again == style);
}

}  // namespace
