#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>
#include <string>

#include "OrvoGuiFixture.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/CMainFrame.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini_test {
namespace {

using CopyTest = OrvoGuiTest;

void PressCopy(QWidget& window, QWidget* grid) {
  QApplication::setActiveWindow(&window);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  QApplication::processEvents();
}

// The selected rows go to the clipboard as a spreadsheet takes them: shown texts in Simplified
// form, tabs between cells, CR LF after every row, and an HTML table beside.
TEST_F(CopyTest, CtrlCCopiesTheSelectedRowsAsShown) {
  dir_.Write("Unit.ini", TraditionalTextsFile());
  Start();
  orvoini::CEditDialog* page = Open("Unit.ini");
  ASSERT_NE(page, nullptr);
  GridOf(page)->SelectRowRange(0, 1);
  QApplication::clipboard()->clear();
  PressCopy(Frame(), GridOf(page));
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->text(), QStringLiteral("1\t长枪兵\t长枪兵\t发\t30\r\n"
                                           "2\t轻骑兵\t长\t后\t40\r\n"));
  EXPECT_TRUE(copied->html().contains(QStringLiteral("<td>轻骑兵</td>")));
}

// A value too long to be painted whole is copied whole, and a column moved by the user is copied
// where it is shown.
TEST_F(CopyTest, CopiesWholeValuesInTheShownColumnOrder) {
  const std::string longName(5000, 'n');
  dir_.Write("Long.ini", "[Row]\r\nID = 7\r\nName = " + longName +
                             "\r\nGold = 10\r\n[Row]\r\nID = 8\r\nName = m\r\nGold = 20\r\n");
  Start();
  orvoini::CEditDialog* page = Open("Long.ini");
  ASSERT_NE(page, nullptr);
  common::CListCtrlEx* grid = GridOf(page);
  grid->horizontalHeader()->moveSection(2, 0);
  grid->SelectRowRange(0, 0);
  Action(orvoini::kIdCopy)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("10\t7\t") + QString::fromStdString(longName) + QStringLiteral("\r\n"));
}

}  // namespace
}  // namespace orvoini_test
