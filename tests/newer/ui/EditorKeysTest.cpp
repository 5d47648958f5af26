/*
 * Sends clicks and keys to the list's single-line and multi-line cell editors and to the grid of
 * the record dialog, then checks what became of the edit and where the keyboard is afterwards.
 * Return in the single-line editor or the grid stores the value and Escape drops it; either way
 * the edited cell stays current and the focus goes back to its list or grid. The dialog test
 * registers its steps before it triggers the command, because they run while the dialog is open.
 */
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include "PelkIniFixture.h"
#include "newer/ui/CRecordGrid.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

using pelkini::CPelkIniView;

// The frame is the active window, so the keyboard focus moves as it does for a user.
class EditorKeysTest : public PelkIniTest {
 protected:
  void StartActive(const std::string& file) {
    Start(file);
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    QApplication::processEvents();
  }

  // Current index, selected rows and keyboard focus are separate states in Qt, so each is checked.
  // The focus must be on the view itself, not on an editor inside it.
  static void ExpectCurrentCell(CPelkIniView* view, int row, int column) {
    EXPECT_EQ(view->currentIndex().row(), row);
    EXPECT_EQ(view->currentIndex().column(), column);
    EXPECT_EQ(view->CollectSelection(), 1);
    EXPECT_EQ(view->Selection(), std::vector<int32_t>{row});
    EXPECT_EQ(QApplication::focusWidget(), view);
  }
};

TEST_F(EditorKeysTest, EnterLeavesTheEditedCellCurrentInTheList) {
  StartActive(cityPath);
  CPelkIniView* view = View();
  const int last = view->model()->columnCount() - 1;
  for (const int column : {last, 1}) {
    SCOPED_TRACE(column);
    Click(view, 0, column);
    ASSERT_FALSE(view->CellEditor()->isHidden());
    view->CellEditor()->selectAll();
    QTest::keyClicks(view->CellEditor(), Q("8"));
    QTest::keyClick(view->CellEditor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(view->CellEditor()->isHidden());
    ExpectCurrentCell(view, 0, column);
  }
  // Read from the document rather than the view, so this proves that Enter stored the value and
  // did not just close the editor.
  EXPECT_EQ(Doc()->Data()->GetField(0, "Gold", 0), "8");
}

TEST_F(EditorKeysTest, EndingATextTableEditLeavesTheEditedCellCurrent) {
  Start();
  CPelkIniView* view = Open(termTextPath);
  Frame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
  Click(view, 1, 1);
  ASSERT_FALSE(view->TextEditor()->isHidden());
  ASSERT_EQ(QApplication::focusWidget(), view->TextEditor());
  view->EndEdit();
  QApplication::processEvents();
  EXPECT_TRUE(view->TextEditor()->isHidden());
  ExpectCurrentCell(view, 1, 1);
}

TEST_F(EditorKeysTest, EscapeDiscardsTheEditInBothEditorsOfTheList) {
  StartActive(cityPath);
  CPelkIniView* view = View();
  // Column 0 of an unsorted file too: a discarded edit must not reorder the file either.
  for (const int column : {3, 0}) {
    SCOPED_TRACE(column);
    Click(view, 0, column);
    view->CellEditor()->selectAll();
    QTest::keyClicks(view->CellEditor(), Q("555"));
    QTest::keyClick(view->CellEditor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(view->CellEditor()->isHidden());
    ExpectCurrentCell(view, 0, column);
    Click(view, 2, 2);  // leaving the cell later stores nothing either
  }
  EXPECT_EQ(Cell(view, 0, 3), Q("100"));
  EXPECT_EQ(Cell(view, 0, 0), Q("3"));
  EXPECT_FALSE(Doc()->IsModified());
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  // Byte for byte the text the file began with, so neither a value nor the order of the records
  // changed.
  EXPECT_EQ(testsupport::ReadBytes(cityPath), kCity);

  CPelkIniView* table = Open(termTextPath);
  Click(table, 0, 1);
  QPlainTextEdit* text = table->TextEditor();
  ASSERT_FALSE(text->isHidden());
  QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(text, Qt::Key_Return);
  QTest::keyClicks(text, Q("xyz"));
  EXPECT_FALSE(text->isHidden());  // Enter is a line break here
  QTest::keyClick(text, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(text->isHidden());
  ExpectCurrentCell(table, 0, 1);
  Click(table, 2, 1);
  // The document holds a line break as the two characters backslash and n. Two of them are
  // expected, as the break typed above must not become a third.
  EXPECT_EQ(table->Document().Data()->GetField(1, "", 4),
            "\xA4\xD1\xA4\x55\\n\xA4\xD1\xA4\x55\\nabc");
  EXPECT_FALSE(table->Document().IsModified());
}

// In dialog 131 Enter and Escape end the edit, not the dialog; with no editor open they are the
// dialog's OK and Cancel again.
TEST_F(EditorKeysTest, EnterAndEscapeInTheRecordGridEndTheEditNotTheDialog) {
  StartActive(cityPath);
  CPelkIniView* view = View();
  view->selectionModel()->select(view->model()->index(0, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  bool driven = false;
  // Has to come before Trigger, as the callback runs while Trigger is still at work. driven is set
  // at the callback's end, so an ASSERT that leaves it early also fails the test at
  // ASSERT_TRUE(driven).
  OnNextModal([&driven](QDialog* dialog) {
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    auto* grid = dialog->findChild<pelkini::CRecordGrid*>(QString::number(pelkini::kIdRecordGrid));
    ASSERT_NE(grid, nullptr);
    auto clickValue = [grid](int row) {
      const QRect cell = grid->visualRect(grid->model()->index(row, 1));
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
      QApplication::processEvents();
    };
    auto expectCurrent = [grid, dialog](int row) {
      // Still visible means that the key ended the edit and did not reach the dialog as OK or
      // Cancel.
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(grid->currentIndex().row(), row);
      EXPECT_EQ(grid->currentIndex().column(), 1);
      EXPECT_EQ(grid->SelectedRows(), QList<int>{row});
      EXPECT_EQ(QApplication::focusWidget(), grid);
    };

    clickValue(3);  // Gold, 100
    QTest::keyClicks(grid->EditBox(), Q("555"));
    QTest::keyClick(grid->EditBox(), Qt::Key_Escape);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->ItemText(3, 1), Q("100"));
    EXPECT_FALSE(grid->IsRowChanged(3));
    expectCurrent(3);

    clickValue(0);  // No, 3
    // Nothing is selected first, yet 7 and not 37 is expected: the first key typed must replace
    // the old 3.
    QTest::keyClicks(grid->EditBox(), Q("7"));
    QTest::keyClick(grid->EditBox(), Qt::Key_Return);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->ItemText(0, 1), Q("7"));
    EXPECT_TRUE(grid->IsRowChanged(0));
    expectCurrent(0);

    clickValue(1);  // Name: a category row opens the choice box
    QComboBox* choice = grid->ChoiceBox();
    ASSERT_FALSE(choice->isHidden());
    // With its list closed, the box itself gets the next key, and index 2 is a choice not yet
    // confirmed.
    choice->hidePopup();
    choice->setCurrentIndex(2);
    QTest::keyClick(choice, Qt::Key_Escape);
    EXPECT_TRUE(choice->isHidden());
    EXPECT_EQ(grid->ItemText(1, 1), Q("长安"));
    EXPECT_EQ(grid->ItemData(1), 1);
    EXPECT_FALSE(grid->IsRowChanged(1));
    expectCurrent(1);

    // Index 2 is chosen again, so the different result comes from the key alone: Escape kept 长安,
    // Return takes 洛阳.
    clickValue(1);
    choice->hidePopup();
    choice->setCurrentIndex(2);
    QTest::keyClick(choice, Qt::Key_Return);
    EXPECT_TRUE(choice->isHidden());
    EXPECT_EQ(grid->ItemText(1, 1), Q("洛阳"));
    EXPECT_TRUE(grid->IsRowChanged(1));
    expectCurrent(1);

    driven = true;
    QTest::keyClick(grid, Qt::Key_Return);  // no editor open: the dialog's OK
  });
  Trigger(pelkini::kIdModify);
  ASSERT_TRUE(driven);
  // OK passes on the confirmed values only: Gold keeps 100 after its Escape, while Name and No
  // take the new ones.
  EXPECT_EQ(Cell(view, 0, 3), Q("100"));
  EXPECT_EQ(Cell(view, 0, 2), Q("骑兵"));
  EXPECT_EQ(Cell(view, 0, 1), Q("洛阳"));
  EXPECT_EQ(Doc()->Data()->GetField(0, "No", 0), "7");
}

}  // namespace
}  // namespace pelkini_test
