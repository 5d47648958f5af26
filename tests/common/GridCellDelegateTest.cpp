#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <span>

#include "common/grid/CListCtrlEx.h"
#include "common/grid/GridCellDelegate.h"

namespace {

QImage Screen(common::CListCtrlEx& grid) { return grid.viewport()->grab().toImage(); }

// `rows` rows of one column per alignment, aligned so, their cells taking `texts` in turn row by
// row.
void FillCells(QStandardItemModel& model, std::span<const QString> texts,
               std::span<const Qt::Alignment> alignments, int rows) {
  const int columns = static_cast<int>(alignments.size());
  model.setColumnCount(columns);
  for (int row = 0; row < rows; ++row) {
    QList<QStandardItem*> items;
    for (int column = 0; column < columns; ++column) {
      auto* item =
          new QStandardItem(texts[static_cast<size_t>(row * columns + column) % texts.size()]);
      item->setTextAlignment(alignments[static_cast<size_t>(column)]);
      items.append(item);
    }
    model.appendRow(items);
  }
}

// The grid's cells look exactly as the style paints them: centred, left- and right-aligned texts,
// texts that fit and texts elided at the cell's end, Chinese and Latin, Chinese mixed with digits
// and punctuation (whose font follows the text's script), pairs a font kerns or joins, right-to-
// left and combining characters, empty cells, a text with a line break, selected rows and the
// focused cell; Latin letters alone among Chinese characters (escapes such as "\n", shaped in
// runs of their own), before or after digits and punctuation (which join the letter's run), and
// texts elided where their kept start or the ellipsis falls into another run than in the whole
// text; painted once and again from what was kept.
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
      QStringLiteral("东湖\\n城长枪兵"),
      QStringLiteral("长枪兵东湖城长枪兵\\n东湖城"),
      QStringLiteral("\\n东湖城"),
      QStringLiteral("东湖\\n12"),
      QStringLiteral("东x城y兵z"),
      QStringLiteral("n长枪兵东湖城"),
      QStringLiteral("长枪兵东湖城n"),
      QStringLiteral("1234567890东湖城"),
      QStringLiteral("（12345）东湖城"),
  };
  const Qt::Alignment alignments[] = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter,
                                      Qt::AlignLeft | Qt::AlignVCenter,
                                      Qt::AlignRight | Qt::AlignVCenter};
  QStandardItemModel model;
  FillCells(model, texts, alignments, 27);
  common::CListCtrlEx grid;
  grid.setModel(&model);
  grid.SetRowHeight(19);
  grid.resize(560, 560);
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

// Glyphs that reach a cell's edges are cut there exactly as the style cuts them, and glyphs that
// stay inside are drawn whole: rows from too low for the text to a little higher than it, texts
// at the top, middle and bottom, left and right, elided or not, in two fonts. The focused cell,
// whose frame the style draws over its text, looks as the style paints it too.
TEST(GridCellDelegateTest, GlyphsMeetTheCellsEdgesAsTheStyleDrawsThem) {
  const QString texts[] = {
      QStringLiteral("东湖城"),
      QStringLiteral("（长枪兵）"),
      QStringLiteral("9876"),
      QStringLiteral("东湖\\n城"),
      QStringLiteral("赵云12.5%"),
      QStringLiteral("gjpqy"),
      QStringLiteral("长枪兵东湖城长枪兵东湖城"),
  };
  const Qt::Alignment alignments[] = {Qt::AlignCenter, Qt::AlignTop | Qt::AlignLeft,
                                      Qt::AlignBottom | Qt::AlignRight,
                                      Qt::AlignBottom | Qt::AlignHCenter};
  QStandardItemModel model;
  FillCells(model, texts, alignments, 14);
  common::CListCtrlEx grid;
  grid.setModel(&model);
  grid.resize(480, 420);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.setFocus();
  grid.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::NoUpdate);
  // As after moving the focus by keyboard, when the style shows the focus frame.
  grid.window()->setAttribute(Qt::WA_KeyboardFocusChange);
  QFont bold = grid.font();
  bold.setPixelSize(17);
  bold.setBold(true);
  // Without grid lines, which would cover a pixel a glyph strays into.
  for (const bool lines : {true, false}) {
    grid.setShowGrid(lines);
    for (const QFont& font : {grid.font(), bold}) {
      grid.setFont(font);
      for (int height = 8; height <= 24; ++height) {
        grid.SetRowHeight(height);
        grid.setItemDelegate(new common::GridCellDelegate(&grid));
        const QImage drawn = Screen(grid);
        grid.setItemDelegate(new QStyledItemDelegate(&grid));
        EXPECT_TRUE(drawn == Screen(grid)) << "rows of " << height << " pixels, "
                                           << font.toString().toStdString() << ", lines " << lines;
      }
    }
  }
}

}  // namespace
