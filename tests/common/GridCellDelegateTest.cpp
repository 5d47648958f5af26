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

// The grid's cells look exactly as the style paints them: centred, left- and right-aligned texts,
// texts that fit and texts elided at the cell's end, Chinese and Latin, Chinese mixed with digits
// and punctuation (whose font follows the text's script), pairs a font kerns or joins, right-to-
// left and combining characters, empty cells, a text with a line break, selected rows and the
// focused cell; painted once and again from what was kept.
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
      QStringLiteral("赵云12.5%"),
      QStringLiteral("7号…东湖城长枪兵"),
      QStringLiteral("、东湖，城。"),
      QStringLiteral("AVATAR office"),
      QStringLiteral("Te1.7AV"),
      QStringLiteral("שלום 12"),
      QStringLiteral("e\u0301te\u0301"),
      QStringLiteral("长枪兵·东湖城（123）长枪兵"),
      QStringLiteral("0123456789-+.,/%"),
      QStringLiteral("\u00B7\u2026\u2014\uFF08\uFF09"),
  };
  const Qt::Alignment alignments[] = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter,
                                      Qt::AlignLeft | Qt::AlignVCenter,
                                      Qt::AlignRight | Qt::AlignVCenter};
  const int columns = static_cast<int>(std::size(alignments));
  QStandardItemModel model(0, columns);
  for (int row = 0; row < 18; ++row) {
    QList<QStandardItem*> items;
    for (int column = 0; column < columns; ++column) {
      auto* item = new QStandardItem(texts[(row * columns + column) % std::size(texts)]);
      item->setTextAlignment(alignments[column]);
      items.append(item);
    }
    model.appendRow(items);
  }
  common::CListCtrlEx grid;
  grid.setModel(&model);
  grid.SetRowHeight(19);
  grid.resize(560, 400);
  grid.setColumnWidth(1, 140);
  grid.setColumnWidth(2, 40);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.SelectRowRange(2, 4);
  // The focused cell holds the text with a line break, which the style paints.
  grid.selectionModel()->setCurrentIndex(model.index(1, 0), QItemSelectionModel::NoUpdate);
  grid.setFocus();
  QApplication::processEvents();

  ASSERT_NE(qobject_cast<common::GridCellDelegate*>(grid.itemDelegate()), nullptr);
  QFont bold = grid.font();
  bold.setPixelSize(17);
  bold.setBold(true);
  QFont spaced = grid.font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  for (const QFont& font : {grid.font(), bold, spaced}) {
    grid.setFont(font);
    auto* delegate = new common::GridCellDelegate(&grid);
    grid.setItemDelegate(delegate);
    const QImage first = Screen(grid);
    const QImage again = Screen(grid);
    grid.setItemDelegate(new QStyledItemDelegate(&grid));
    const QImage style = Screen(grid);
    EXPECT_TRUE(first == style) << font.toString().toStdString();
    EXPECT_TRUE(again == style) << font.toString().toStdString();
  }
}

}  // namespace
