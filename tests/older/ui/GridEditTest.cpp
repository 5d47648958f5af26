/*
 * Drives the table grid with simulated mouse and keys and follows a typed text into the record and
 * on to the saved file. A click opens the edit box over a cell, Enter or a click elsewhere commits
 * it, and Escape drops it. Text columns are shown in Simplified characters but stored as Big5, so
 * the tests check shown text, stored bytes and file bytes separately. Two fixtures open their file
 * in SetUp and keep the page and its grid; the remaining tests write their own file before opening
 * it.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "OrvoGuiFixture.h"
#include "common/MessageBox.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/TableModel.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini_test {
namespace {

using orvoini::CEditDialog;

// Gives each test a running program with City.ini open and unmodified. When the page does not
// open, the failed ASSERT in SetUp keeps the test body from running, so the tests use page_ and
// grid_ without checking them.
class GridEditTest : public OrvoGuiTest {
 protected:
  void SetUp() override {
    OrvoGuiTest::SetUp();
    Start();
    page_ = Open("City.ini");
    ASSERT_NE(page_, nullptr);
    grid_ = GridOf(page_);
  }

  // Both pointers belong to the program's window and are valid only while the page stays open.
  CEditDialog* page_ = nullptr;
  common::CListCtrlEx* grid_ = nullptr;
};

// Column 2 stores a number but shows a name: the edit box of row 0 holds 1 where the cell reads
// 长枪兵. Row 2 shows an empty cell there, which differs from the 无 of row 1.
TEST_F(GridEditTest, CategoryCellsShowSimplifiedNamesFromTheBig5TextTable) {
  EXPECT_EQ(CellText(page_, 0, 2), QStringLiteral("长枪兵"));
  EXPECT_EQ(CellText(page_, 1, 2), QStringLiteral("无"));
  EXPECT_EQ(CellText(page_, 2, 2), QString());
  EXPECT_EQ(CellText(page_, 0, 1), QStringLiteral("东湖城"));
  EXPECT_EQ(CellText(page_, 1, 4), QStringLiteral("1.25"));
  EXPECT_EQ(page_->Model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("驻军"));
}

// The column decides how a typed text is stored. Column 3 takes whole numbers, so 007 becomes 7
// and abc becomes 0; column 4 takes fractions and drops the trailing zero of 1.50; column 1 is
// text and is converted to Big5.
TEST_F(GridEditTest, ClickTypeAndEnterStoresByColumnKind) {
  struct Case {
    int column;
    QString typed;
    std::string stored;
  };
  const Case cases[] = {
      {3, QStringLiteral("007"), "7"},
      {3, QStringLiteral("abc"), "0"},
      {4, QStringLiteral("1.50"), "1.5"},
      {1, QStringLiteral("南港"), bytes::kSouthPortBig5},
  };
  int changes = 0;
  for (const Case& c : cases) {
    ClickCell(grid_, 0, c.column);
    ASSERT_TRUE(grid_->IsEditing()) << c.column;
    TypeAndPress(grid_, c.typed, Qt::Key_Return);
    EXPECT_FALSE(grid_->IsEditing());
    EXPECT_EQ(StoredValue(page_, 0, c.column), c.stored) << c.typed.toStdString();
    // The cases run on one page, so the count adds up from 1 to 4. That works only while each case
    // stores something other than what the cell held before it: 7 and then 0 in the same cell are
    // two changes.
    EXPECT_EQ(page_->Modified(), ++changes);
  }
  EXPECT_EQ(CellText(page_, 0, 1), QStringLiteral("南港"));
  EXPECT_TRUE(Action(orvoini::kIdSave)->isEnabled());
}

// A text the file would not give back as typed is not stored: the user is told why, the cell
// keeps its value and the saved file its bytes. A number column keeps the number a text starts
// with, which always reads back.
TEST_F(GridEditTest, ATextTheFileWouldNotGiveBackIsRefusedAndTheCellKeepsItsValue) {
  struct Case {
    const char* what;
    QString typed;
    QString why;
  };
  const Case cases[] = {
      {"a comment sign", QStringLiteral("a;b"),
       QStringLiteral("“;”在文件中开始注释，其后的内容再次读入时会丢失")},
      {"a blank at the end", QStringLiteral("ab "),
       QStringLiteral("值的末尾不能有空格，再次读入时会被去掉")},
  };
  // Taken before the edits, because the file saved at the end is compared with it as a whole.
  const std::string before = testsupport::ReadBytes(dir_.File("City.ini"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickCell(grid_, 1, 1);
    TypeAndPress(grid_, c.typed, Qt::Key_Return);
    // Exactly one box per refusal. It counts rows from 1, so row index 1 is named as “第 2 行”, and
    // it names the column by its key in the file.
    EXPECT_EQ(common::MessageBox::TakeShownTexts(),
              QStringList{QStringLiteral("没有存入任何内容。第 2 行“Name”列的“%1”不能存入：%2")
                              .arg(c.typed, c.why)});
    EXPECT_FALSE(grid_->IsEditing());
    EXPECT_EQ(CellText(page_, 1, 1), QStringLiteral("西山镇"));
    EXPECT_EQ(page_->Modified(), 0);
  }
  // The same “;” is no reason for refusal in a number column: only the leading 12 is stored, so no
  // comment sign can reach the file.
  ClickCell(grid_, 1, 3);
  TypeAndPress(grid_, QStringLiteral("12;3"), Qt::Key_Return);
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
  EXPECT_EQ(StoredValue(page_, 1, 3), "12");
  Trigger(orvoini::kIdSave);
  // Saved in the writer's form: one blank after every "=".
  std::string expected = before;
  expected.replace(expected.find("Gold = 200"), 10, "Gold = 12");
  // The carriage return in the search text makes it match only a record whose value is empty. Even
  // there the writer puts a blank after the "=", so this line changes although nobody edited it.
  expected.replace(expected.find("Garrison =\r"), 11, "Garrison = \r");
  EXPECT_EQ(testsupport::ReadBytes(dir_.File("City.ini")), expected);
}

// A line break reaches the single-line editor only pasted into it.
TEST_F(GridEditTest, ALineBreakPastedIntoTheEditorIsRefused) {
  ClickCell(grid_, 0, 1);
  QApplication::clipboard()->setText(QStringLiteral("a\nb"));
  QTest::keyClick(grid_->EditBox(), Qt::Key_V, Qt::ControlModifier);
  // Asserted before Enter: if the box dropped the break while pasting, the refusal below would not
  // be tested at all.
  ASSERT_EQ(grid_->EditBox()->text(), QStringLiteral("a\nb"));
  QTest::keyClick(grid_->EditBox(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(common::MessageBox::TakeShownTexts(),
            QStringList{QStringLiteral(
                "没有存入任何内容。第 1 行“Name”列的“a\nb”不能存入：数据文件的值不能换行")});
  EXPECT_EQ(StoredValue(page_, 0, 1), bytes::kEastLakeBig5);
  EXPECT_EQ(page_->Modified(), 0);
}

// The typed 555 must not reach the record. With the count still 0, Save stays disabled, whereas a
// stored edit enables it.
TEST_F(GridEditTest, EscapeDiscardsTheEdit) {
  ClickCell(grid_, 1, 3);
  TypeAndPress(grid_, QStringLiteral("555"), Qt::Key_Escape);
  EXPECT_FALSE(grid_->IsEditing());
  EXPECT_EQ(StoredValue(page_, 1, 3), "200");
  EXPECT_EQ(page_->Modified(), 0);
  EXPECT_FALSE(Action(orvoini::kIdSave)->isEnabled());
}

// The edit box of a category cell holds the stored 1, not the name shown in the cell. Leaving it
// must therefore be judged against the stored value, or the mere visit would count as a change.
TEST_F(GridEditTest, ClickingAwayWithoutTypingChangesNothingAlsoInACategoryColumn) {
  ClickCell(grid_, 0, 2);
  ASSERT_TRUE(grid_->IsEditing());
  EXPECT_EQ(grid_->EditBox()->text(), QStringLiteral("1"));
  ClickCell(grid_, 1, 4);
  ClickCell(grid_, 2, 3);
  // Enter on a text equal to the stored value is no change either: row 2 already holds 300, so the
  // count below stays 0.
  TypeAndPress(grid_, QStringLiteral("300"), Qt::Key_Return);
  EXPECT_EQ(StoredValue(page_, 0, 2), "1");
  EXPECT_EQ(page_->Modified(), 0);
}

// The text is set without any key press, so the click on the other cell is the only thing that can
// commit it. That click has to store 42 in row 0 first and then open the editor on row 2.
TEST_F(GridEditTest, ClickingAnotherCellCommitsTheOpenEdit) {
  ClickCell(grid_, 0, 3);
  grid_->EditBox()->setText(QStringLiteral("42"));
  ClickCell(grid_, 2, 4);
  EXPECT_EQ(StoredValue(page_, 0, 3), "42");
  EXPECT_EQ(page_->Modified(), 1);
  EXPECT_TRUE(grid_->IsEditing());
  EXPECT_EQ(grid_->EditRow(), 2);
}

TEST_F(GridEditTest, ColumnZeroIsNeverEditedInPlace) {
  ClickCell(grid_, 0, 0);
  EXPECT_FALSE(grid_->IsEditing());
}

// Ctrl adds single rows, not a range: row 1 between the two clicks stays unselected. An editor
// opened by the second click would get in the way of building up a selection.
TEST_F(GridEditTest, CtrlClickSelectsRowsWithoutAnEditor) {
  ClickCell(grid_, 0, 3, Qt::ControlModifier);
  ClickCell(grid_, 2, 3, Qt::ControlModifier);
  EXPECT_FALSE(grid_->IsEditing());
  EXPECT_EQ(grid_->SelectedRows(), (QList<int>{0, 2}));
}

// Opens nothing in SetUp, because its tests write Many.ini themselves before opening it.
class GridSelectionTest : public OrvoGuiTest {};

// Both ends of the drag belong to the selection: from row 3 to row 7 are four steps but five rows.
TEST_F(GridSelectionTest, DraggingFourRowsFurtherSelectsExactlyFiveRows) {
  dir_.Write("Many.ini", ManyRowsFile(20));
  Start();
  CEditDialog* page = Open("Many.ini");
  ASSERT_NE(page, nullptr);
  common::CListCtrlEx* grid = GridOf(page);
  const QPoint start = grid->visualRect(grid->model()->index(3, 2)).center();
  const QPoint end = grid->visualRect(grid->model()->index(7, 2)).center();
  QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, start);
  // Built by hand so that the event reports the left button as held. A move without a held button
  // would be a hover to the grid, and no rows would be selected.
  QMouseEvent move(QEvent::MouseMove, end, grid->viewport()->mapToGlobal(end), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &move);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, end);
  Settle();
  EXPECT_EQ(grid->SelectedRows(), (QList<int>{3, 4, 5, 6, 7}));
}

TEST_F(GridSelectionTest, APressNearTheLeftEdgeOfASelectedRowKeepsTheSelection) {
  dir_.Write("Many.ini", ManyRowsFile(10));
  Start();
  CEditDialog* page = Open("Many.ini");
  common::CListCtrlEx* grid = GridOf(page);
  grid->SelectRowRange(2, 5);
  const QRect cell = grid->visualRect(grid->model()->index(4, 0));
  // Five pixels into column 0 of row 4, inside the selected rows 2 to 5, the press leaves the
  // selection alone. The click in column 1 of the same row further down reduces it to that row.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(cell.left() + 5, cell.center().y()));
  Settle();
  EXPECT_EQ(grid->SelectedRows(), (QList<int>{2, 3, 4, 5}));
  ClickCell(grid, 4, 1);
  EXPECT_EQ(grid->SelectedRows(), (QList<int>{4}));
}

}  // namespace
}  // namespace orvoini_test

namespace orvoini_test {
namespace {

// The 50000 characters are put straight into the record, past the editor, and Refresh follows
// before the cell is read. The cell gives 1000 characters and an ellipsis, hence 1001, while the
// edit box must hold the whole text: a commit from a shortened box would cut the value.
TEST_F(GridEditTest, AHugeTextShowsItsStartButTheEditBoxHoldsItWhole) {
  const std::string huge(50000, 'x');
  page_->Table().records.GetAt(0)->values[3] = huge;
  page_->Refresh();
  const QString shown = CellText(page_, 0, 3);
  EXPECT_EQ(shown.size(), 1001);
  ClickCell(grid_, 0, 3);
  ASSERT_TRUE(grid_->IsEditing());
  EXPECT_EQ(grid_->EditBox()->text().size(), static_cast<qsizetype>(huge.size()));
}

}  // namespace
}  // namespace orvoini_test

namespace orvoini_test {
namespace {

// A Traditional edition game: every text cell is shown in Simplified GBK and stored in Big5.
class TraditionalTextTest : public OrvoGuiTest {
 protected:
  void SetUp() override {
    OrvoGuiTest::SetUp();
    // Has to be on disk before Open reads it.
    dir_.Write("Unit.ini", TraditionalTextsFile());
    Start();
    page_ = Open("Unit.ini");
    ASSERT_NE(page_, nullptr);
    grid_ = GridOf(page_);
  }
  // Reads the file from disk, so edits show up here only after a save.
  std::string Unit() { return testsupport::ReadBytes(dir_.File("Unit.ini")); }

  CEditDialog* page_ = nullptr;
  common::CListCtrlEx* grid_ = nullptr;
};

TEST_F(TraditionalTextTest, EveryColumnShowsDisplayFormAndAnAppendedTextStoresBig5) {
  EXPECT_EQ(CellText(page_, 0, 1), QStringLiteral("长枪兵"));
  EXPECT_EQ(CellText(page_, 0, 2), QStringLiteral("长枪兵"));
  EXPECT_EQ(CellText(page_, 0, 3), QStringLiteral("发"));
  EXPECT_EQ(CellText(page_, 0, 4), QStringLiteral("30"));
  EXPECT_EQ(CellText(page_, 1, 2), QStringLiteral("长"));

  ClickCell(grid_, 0, 2);
  ASSERT_TRUE(grid_->IsEditing());
  EXPECT_EQ(grid_->EditBox()->text(), QStringLiteral("长枪兵"));
  // End drops any selection and puts the caret behind the text, so the 1 is appended instead of
  // replacing the name.
  QTest::keyClick(grid_->EditBox(), Qt::Key_End);
  QTest::keyClicks(grid_->EditBox(), QStringLiteral("1"));
  QTest::keyClick(grid_->EditBox(), Qt::Key_Return);
  Settle();
  // Three characters of two bytes each in Big5, then the plain byte 0x31 for the typed 1. The
  // whole text was converted back from its Simplified display form.
  EXPECT_EQ(StoredValue(page_, 0, 2), "\xAA\xF8\xBA\x6A\xA7\x4C\x31");
  EXPECT_EQ(CellText(page_, 0, 2), QStringLiteral("长枪兵1"));

  ClickCell(grid_, 0, 4);
  TypeAndPress(grid_, QStringLiteral("35"), Qt::Key_Return);
  Trigger(orvoini::kIdSave);
  const std::string saved = Unit();
  // One search over three neighbouring lines shows that the edited Weapon and Men were written and
  // that Hair between them kept its bytes.
  EXPECT_NE(
      saved.find("\r\nWeapon = \xAA\xF8\xBA\x6A\xA7\x4C\x31\r\nHair = \xBE\x76\r\nMen = 35\r\n"),
      std::string::npos)
      << saved;
}

// Two different Big5 characters, BE 76 and B5 6F, are both shown as 发, and converting 发 back gives
// B5 6F. A cell that was only opened and left must therefore not be written back from its shown
// text, or BE 76 would be lost.
TEST_F(TraditionalTextTest, ACellLeftAsShownKeepsItsBytesWhereTheRoundTripWouldChangeThem) {
  ClickCell(grid_, 0, 3);
  ASSERT_EQ(grid_->EditBox()->text(), QStringLiteral("发"));
  ClickCell(grid_, 1, 3);
  TypeAndPress(grid_, QStringLiteral("后"), Qt::Key_Return);
  EXPECT_EQ(StoredValue(page_, 0, 3), "\xBE\x76");
  EXPECT_EQ(StoredValue(page_, 1, 3), "\xA6\x5A");
  EXPECT_EQ(page_->Modified(), 0);

  // 修改 with the shown value on both rows: the row already showing it keeps its bytes.
  grid_->SelectRowRange(0, 1);
  RightClickCell(page_, 0, 3);
  // Selected again after the right click, so that the command works on both rows whatever the
  // click did to the selection.
  grid_->SelectRowRange(0, 1);
  // Prepared before the trigger, because the dialog is modal and the trigger does not return until
  // it is closed. The button is clicked with the offered value untouched.
  WhenModal(QStringLiteral("134"),
            [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("1"))->click(); });
  page_->findChild<QAction*>(QString::number(orvoini::kIdModify))->trigger();
  Settle();
  // Without this check, a dialog that never appeared could pass for one that left row 0 alone.
  ASSERT_TRUE(modalSeen_);
  EXPECT_EQ(StoredValue(page_, 0, 3), "\xBE\x76");
  // Row 1 showed 后 until now, so it does change and gets the converted form of 发, unlike row 0.
  EXPECT_EQ(StoredValue(page_, 1, 3), "\xB5\x6F");
  Trigger(orvoini::kIdSave);
  const std::string saved = Unit();
  EXPECT_NE(saved.find("\r\nHair = \xBE\x76\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\r\nHair = \xB5\x6F\r\n"), std::string::npos) << saved;
}

}  // namespace
}  // namespace orvoini_test

namespace orvoini_test {
namespace {

// A value of megabytes: the cell shows the converted start of it, the table is moved through,
// and clicking the cell opens a read-only view of that start instead of laying out the whole
// value; leaving it by Escape or Enter stores nothing.
TEST_F(OrvoGuiTest, AValueOfMegabytesShowsItsStartAndOpensAReadOnlyView) {
  // Grows by whole names until it reaches 3 × 1048576 = 3145728 bytes, so no two-byte character is
  // cut at the end.
  std::string huge;
  while (huge.size() < (size_t{3} << 20)) huge += bytes::kPikemenBig5;
  std::string city =
      "[City]\r\nID = 1\r\nName = " + huge + "\r\nGarrison = 0\r\nGold = 100\r\nRate = 1\r\n";
  // Adds 59 short records to the huge one, which makes 60 rows; Ctrl+End must land on index 59.
  for (int id = 2; id <= 60; ++id)
    city += "[City]\r\nID = " + std::to_string(id) +
            "\r\nName = N\r\nGarrison = 0\r\nGold = 1\r\nRate = 1\r\n";
  dir_.Write("City.ini", city);
  Start();
  CEditDialog* page = Open("City.ini");
  ASSERT_NE(page, nullptr);
  common::CListCtrlEx* grid = GridOf(page);
  // 334 names of three characters are 1002, cut to 1000, followed by the ellipsis U+2026.
  const QString start = QStringLiteral("长枪兵").repeated(334).left(1000) + QChar(0x2026);
  EXPECT_EQ(CellText(page, 0, 1), start);

  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid->currentIndex().row(), 59);
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid->currentIndex().row(), 0);

  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    ClickCell(grid, 0, 1);
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_TRUE(grid->EditBox()->isReadOnly());
    EXPECT_EQ(grid->EditBox()->text(), start);
    // The box holds only the start of the value. If it counted as a pending edit, leaving it would
    // replace megabytes with 1001 characters.
    EXPECT_FALSE(page->HasPendingEdit());
    QTest::keyClick(grid->EditBox(), key);
    Settle();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(page->Modified(), 0);
    EXPECT_EQ(StoredValue(page, 0, 1), huge);
  }
  // The next cell must get a normal editor again: the read-only state may not stick to the edit
  // box.
  ClickCell(grid, 1, 1);
  ASSERT_TRUE(grid->IsEditing());
  EXPECT_FALSE(grid->EditBox()->isReadOnly());
  EXPECT_EQ(grid->EditBox()->text(), QStringLiteral("N"));
}

}  // namespace
}  // namespace orvoini_test
