#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>

#include "OrvoGuiFixture.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CEditDialog.h"

namespace orvoini_test {
namespace {

// Enter and Escape end the edit where it is: the edited cell stays current, its row alone stays
// selected and the grid keeps the keyboard, whichever column was edited.
TEST_F(OrvoGuiTest, EnterAndEscapeLeaveTheEditedCellCurrent) {
  Start();
  orvoini::CEditDialog* page = Open("City.ini");
  ASSERT_NE(page, nullptr);
  common::CListCtrlEx* grid = GridOf(page);
  const int last = grid->model()->columnCount() - 1;
  struct Case {
    int row;
    int column;
    Qt::Key key;
  };
  for (const Case& c : {Case{1, last, Qt::Key_Escape}, Case{0, last, Qt::Key_Return},
                        Case{0, 1, Qt::Key_Escape}, Case{1, 3, Qt::Key_Return}}) {
    SCOPED_TRACE(testing::Message()
                 << "row " << c.row << " column " << c.column << " key " << c.key);
    ClickCell(grid, c.row, c.column);
    ASSERT_TRUE(grid->IsEditing());
    TypeAndPress(grid, QStringLiteral("7"), c.key);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->currentIndex().row(), c.row);
    EXPECT_EQ(grid->currentIndex().column(), c.column);
    EXPECT_EQ(grid->SelectedRows(), QList<int>{c.row});
    EXPECT_EQ(QApplication::focusWidget(), grid);
  }
}

}  // namespace
}  // namespace orvoini_test
