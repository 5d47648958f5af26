/*
 * Presses Ctrl+C on selected rows and compares the clipboard with text built from the view's own
 * cells, read in the header's visual order.
 */
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTest>

#include "PelkIniFixture.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

using CopyTest = PelkIniTest;

// The selected rows go to the clipboard as shown (names for ids, Simplified form), in the order
// the user sees the columns, as tab-separated text and as an HTML table.
TEST_F(CopyTest, CtrlCCopiesTheSelectedRowsAsShown) {
  Start();
  pelkini::CPelkIniView* view = Open(cityPath);
  ASSERT_NE(view, nullptr);
  // Puts column 3 in front, giving the order 3, 0, 1, 2, so that a copy in logical order would
  // differ from the expected text.
  view->horizontalHeader()->moveSection(3, 0);
  view->selectionModel()->select(view->model()->index(0, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view->selectionModel()->select(view->model()->index(2, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QString expected;
  for (int row : {0, 2}) {
    QStringList cells;
    for (int visual = 0; visual < view->horizontalHeader()->count(); ++visual) {
      cells.append(Cell(view, row, view->horizontalHeader()->logicalIndex(visual)));
    }
    expected += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  }
  // The expected text comes from the view itself, so these two checks make sure that it really
  // holds a name and starts with the moved column.
  ASSERT_TRUE(expected.contains(Q("长安")));
  ASSERT_TRUE(expected.startsWith(Cell(view, 0, 3) + QLatin1Char('\t')));

  // Emptied first, so that text left from earlier cannot pass for the copy.
  QApplication::clipboard()->clear();
  // Qt gives keys and shortcuts to the active window's focus widget, so both are set before the
  // key press.
  QApplication::setActiveWindow(Frame());
  view->setFocus();
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  QApplication::processEvents();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->text(), expected);
  EXPECT_TRUE(
      copied->html().contains(QStringLiteral("<td>") + Q("长安") + QStringLiteral("</td>")));
  EXPECT_TRUE(Frame()->Action(pelkini::kIdEditCopy)->isEnabled());
}

}  // namespace
}  // namespace pelkini_test
