#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "PelkIniFixture.h"
#include "newer/ui/CEditEx.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

using pelkini::CPelkIniView;

void Type(QWidget* editor, const QString& text) {
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(editor, &commit);
}

TEST_F(PelkIniTest, ClickingACellEditsItAndEnterStoresTheValue) {
  Start(cityPath);
  CPelkIniView* view = View();
  Click(view, 0, 3);
  pelkini::CEditEx* editor = view->CellEditor();
  ASSERT_FALSE(editor->isHidden());
  EXPECT_EQ(editor->text(), Q("100"));
  EXPECT_EQ(editor->geometry(), view->visualRect(view->model()->index(0, 3)));
  EXPECT_EQ(Frame()->MessageText(), Q("City1:3,长安"));
  editor->selectAll();
  QTest::keyClicks(editor, Q("250"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_TRUE(editor->isHidden());
  EXPECT_EQ(Cell(view, 0, 3), Q("250"));
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(Frame()->windowTitle(), Q("PelkIni - [City.ini *]"));
}

TEST_F(PelkIniTest, LeavingACellUnchangedKeepsTheDocumentUnmodified) {
  Start(cityPath);
  CPelkIniView* view = View();
  Click(view, 0, 1);  // a category column edits the stored number
  EXPECT_EQ(view->CellEditor()->text(), Q("1"));
  Click(view, 1, 3);
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(view->EditRow(), 1);
}

TEST_F(PelkIniTest, ChineseTypedIsStoredInTheFilesCodePage) {
  Start(cityPath);
  CPelkIniView* view = View();
  Click(view, 0, 3);
  view->CellEditor()->clear();
  Type(view->CellEditor(), Q("长安"));
  QTest::keyClick(view->CellEditor(), Qt::Key_Return);
  EXPECT_EQ(Cell(view, 0, 3), Q("长安"));
  EXPECT_EQ(Doc()->Data()->GetField(0, "Gold", 0), "\xAA\xF8\xA6\x77");  // Big5 長安
}

TEST_F(PelkIniTest, EditingColumnZeroReordersTheFileAndRefreshShowsIt) {
  Start(cityPath);
  CPelkIniView* view = View();
  Click(view, 1, 0);  // City2, No 1
  view->CellEditor()->selectAll();
  QTest::keyClicks(view->CellEditor(), Q("9"));
  QTest::keyClick(view->CellEditor(), Qt::Key_Return);
  // The shown order stays until 刷新.
  EXPECT_EQ(Cell(view, 0, 0), Q("3"));
  EXPECT_EQ(Cell(view, 1, 0), Q("9"));
  Trigger(pelkini::kIdRefresh);
  EXPECT_EQ(Cell(view, 0, 0), Q("2"));
  EXPECT_EQ(Cell(view, 1, 0), Q("3"));
  EXPECT_EQ(Cell(view, 2, 0), Q("9"));
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  const std::string saved = testsupport::ReadBytes(cityPath);
  EXPECT_LT(saved.find("[City3]"), saved.find("[City1]"));
  EXPECT_LT(saved.find("[City1]"), saved.find("[City2]"));
}

TEST_F(PelkIniTest, UpAndDownMoveTheEditorAndStoreTheEdit) {
  Start(cityPath);
  CPelkIniView* view = View();
  Click(view, 1, 3);
  QLineEdit* editor = view->CellEditor();
  editor->selectAll();
  QTest::keyClicks(editor, Q("5"));
  QTest::keyClick(editor, Qt::Key_Up);
  EXPECT_EQ(Cell(view, 1, 3), Q("5"));
  EXPECT_EQ(view->EditRow(), 0);
  EXPECT_EQ(view->EditColumn(), 3);
  EXPECT_EQ(editor->text(), Q("100"));
  QTest::keyClick(editor, Qt::Key_Up);  // first row: nothing happens
  EXPECT_EQ(view->EditRow(), 0);
  EXPECT_FALSE(editor->isHidden());
  QTest::keyClick(editor, Qt::Key_Down);
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_EQ(view->EditRow(), 2);
  QTest::keyClick(editor, Qt::Key_Down);  // last row
  EXPECT_EQ(view->EditRow(), 2);
  EXPECT_EQ(editor->geometry(), view->visualRect(view->model()->index(2, 3)));
}

TEST_F(PelkIniTest, TextWithBackslashNOpensInTheMultiLineEditor) {
  Start();
  CPelkIniView* view = Open(termTextPath);
  Click(view, 0, 1);
  QPlainTextEdit* editor = view->TextEditor();
  ASSERT_FALSE(editor->isHidden());
  EXPECT_TRUE(view->CellEditor()->isHidden());
  EXPECT_EQ(editor->toPlainText(), Q("天下\n天下\nabc"));
  const QRect cell = view->visualRect(view->model()->index(0, 1));
  // Two more lines and 4 pixels at the top, or more where the editor's font needs it.
  EXPECT_GE(editor->height(), cell.height() + 44);
  EXPECT_EQ(editor->geometry().top(), cell.top() - 4);
  EXPECT_FALSE(Doc()->IsModified());

  editor->moveCursor(QTextCursor::End);
  editor->insertPlainText(Q("\nxyz"));
  Click(view, 2, 0);  // a click elsewhere ends the edit
  EXPECT_EQ(Doc()->Data()->GetField(1, "", 4), "\xA4\xD1\xA4\x55\\n\xA4\xD1\xA4\x55\\nabc\\nxyz");
  EXPECT_TRUE(Doc()->IsModified());
  // Changing the shared text table changes the document that shows it, and the names elsewhere.
  Trigger(pelkini::kIdFileClose);
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1);  // unattended: Cancel
  EXPECT_EQ(Frame()->Documents().size(), 1u);
}

TEST_F(PelkIniTest, EditingATextTableIdKeepsItOrderedById) {
  Start();
  CPelkIniView* view = Open(termTextPath);
  Click(view, 1, 0);
  ASSERT_FALSE(view->TextEditor()->isHidden());
  view->TextEditor()->setPlainText(Q("13005"));
  Click(view, 0, 1);
  view->EndEdit();
  newer::SIniData* data = Doc()->Data();
  EXPECT_EQ(data->FindText(13005), 4);      // the file order follows the ids
  EXPECT_EQ(Cell(view, 1, 0), Q("13005"));  // the shown order until 刷新
  Trigger(pelkini::kIdRefresh);
  EXPECT_EQ(Cell(view, 4, 0), Q("13005"));
  EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(PelkIniTest, ColumnClicksSortAlternatelyWithZerosLast) {
  Start(cityPath);
  CPelkIniView* view = View();
  auto column = [&](int c) {
    return QStringList{Cell(view, 0, c), Cell(view, 1, c), Cell(view, 2, c)};
  };
  auto clickHeader = [&](int c) {
    QHeaderView* header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  };
  clickHeader(3);
  EXPECT_EQ(column(3), (QStringList{Q("100"), Q("300"), Q("0")}));
  clickHeader(3);
  EXPECT_EQ(column(3), (QStringList{Q("300"), Q("100"), Q("0")}));
  clickHeader(0);  // the direction keeps alternating across columns
  EXPECT_EQ(column(0), (QStringList{Q("1"), Q("2"), Q("3")}));
  EXPECT_FALSE(Doc()->IsModified());  // sorting rows leaves the file alone
}

TEST_F(PelkIniTest, DraggingSelectsTheRowsInBetweenAndCtrlClickOpensNoEditor) {
  Start(dir.Write("Rows.ini", [] {
    std::string rows;
    for (int i = 0; i < 8; ++i)
      rows += "[R" + std::to_string(i) + "]\r\nA = " + std::to_string(i) + "\r\n";
    return rows;
  }()));
  CPelkIniView* view = View();
  auto center = [&](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, center(2));
  for (int row : {3, 4, 5, 6, 5, 4}) {
    QMouseEvent move(QEvent::MouseMove, center(row), view->viewport()->mapToGlobal(center(row)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
  }
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, center(4));
  EXPECT_EQ(view->CollectSelection(), 3);
  EXPECT_EQ(view->Selection(), (std::vector<int32_t>{2, 3, 4}));
  EXPECT_TRUE(view->CellEditor()->isHidden());
  Click(view, 6, 0, Qt::ControlModifier);
  EXPECT_TRUE(view->CellEditor()->isHidden());
  EXPECT_EQ(view->CollectSelection(), 4);
}

}  // namespace
}  // namespace pelkini_test

namespace pelkini_test {
namespace {

TEST_F(PelkIniTest, AHugeValueShowsItsStartButEditsAndSavesWhole) {
  const std::string huge(50000, 'x');
  dir.Write("City.ini", "[City1]\r\nNo = 3\r\nName = 1\r\nSoldier = 2\r\nGold = " + huge + "\r\n");
  Start(cityPath);
  CPelkIniView* view = View();
  const QString shown = Cell(view, 0, 3);
  EXPECT_EQ(shown.size(), 1001);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
  Click(view, 0, 3);
  EXPECT_EQ(view->CellEditor()->text().size(), static_cast<qsizetype>(huge.size()));
  QTest::keyClick(view->CellEditor(), Qt::Key_Return);
  EXPECT_FALSE(Doc()->IsModified());
  Click(view, 0, 2);
  view->CellEditor()->selectAll();
  QTest::keyClicks(view->CellEditor(), Q("1"));
  QTest::keyClick(view->CellEditor(), Qt::Key_Return);
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_NE(testsupport::ReadBytes(cityPath).find("Gold = " + huge + "\r\n"), std::string::npos);
}

}  // namespace
}  // namespace pelkini_test

namespace pelkini_test {
namespace {

// A value of megabytes shows the converted start of it; clicking the cell opens a read-only
// view of that start instead of laying out the whole value, and leaving it stores nothing.
TEST_F(PelkIniTest, AValueOfMegabytesShowsItsStartAndOpensAReadOnlyView) {
  std::string huge;
  while (huge.size() < (size_t{3} << 20)) huge += "\xAA\xF8\xBA\x6A\xA7\x4C";  // 長槍兵
  std::string city = "[City1]\r\nNo = 1\r\nName = 1\r\nSoldier = 2\r\nGold = " + huge + "\r\n";
  for (int no = 2; no <= 60; ++no)
    city += "[City" + std::to_string(no) + "]\r\nNo = " + std::to_string(no) +
            "\r\nName = 1\r\nSoldier = 2\r\nGold = 5\r\n";
  dir.Write("City.ini", city);
  Start(cityPath);
  CPelkIniView* view = View();
  const QString start = Q("长枪兵").repeated(334).left(1000) + QChar(0x2026);
  EXPECT_EQ(Cell(view, 0, 3), start);

  view->setFocus();
  QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(view->currentIndex().row(), 59);
  QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(view->currentIndex().row(), 0);

  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    Click(view, 0, 3);
    ASSERT_TRUE(view->IsEditing());
    EXPECT_TRUE(view->CellEditor()->isReadOnly());
    EXPECT_EQ(view->CellEditor()->text(), start);
    QTest::keyClick(view->CellEditor(), key);
    QApplication::processEvents();
    EXPECT_FALSE(view->IsEditing());
    EXPECT_FALSE(Doc()->IsModified());
  }
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_NE(testsupport::ReadBytes(cityPath).find("Gold = " + huge + "\r\n"), std::string::npos);
  Click(view, 1, 3);
  ASSERT_TRUE(view->IsEditing());
  EXPECT_FALSE(view->CellEditor()->isReadOnly());
  EXPECT_EQ(view->CellEditor()->text(), Q("5"));
}

}  // namespace
}  // namespace pelkini_test
