#include <QClipboard>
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

// What a user does in the cell's editor: finds it by its id, types over its text (Chinese as an
// input method commits it) and presses Enter.
void TypeIntoCellEditor(CPelkIniView* view, const QString& text) {
  auto* editor = view->findChild<QLineEdit*>(QString::number(pelkini::kIdCellEditor));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  editor->selectAll();
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    QTest::keyClicks(editor, text);
  } else {
    Type(editor, text);
  }
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
}

// A value the file would not give back as typed is not stored: the user is told why, the cell
// keeps its value and the saved file its bytes. A category cell takes no text but a number, a
// name of its category or 无.
TEST_F(PelkIniTest, AnEditTheFileWouldNotGiveBackIsRefusedAndTheCellKeepsItsValue) {
  struct Case {
    const char* what;
    int column;
    const char* typed;
    const char* why;
  };
  const Case cases[] = {
      {"a comment sign", 3, "1;2", "“;”在文件中开始注释，其后的内容再次读入时会丢失"},
      {"a blank inside", 3, "1 2", "数据文件的值不能含空格，再次读入时空格会被去掉"},
      {"a blank at the end", 3, "12 ", "数据文件的值不能含空格，再次读入时空格会被去掉"},
      {"a name of no city", 1, "成都", "既不是编号，也不是TermText中CITY类的名称"},
      {"a soldier's name in a city cell", 1, "步兵", "既不是编号，也不是TermText中CITY类的名称"},
  };
  Start(cityPath);
  CPelkIniView* view = View();
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  const std::string before = testsupport::ReadBytes(cityPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString shown = Cell(view, 0, c.column);
    Click(view, 0, c.column);
    TypeIntoCellEditor(view, Q(c.typed));
    EXPECT_EQ(common::MessageBox::TakeShownTexts(),
              QStringList{Q("没有存入任何内容。第 1 行“%1”列的“%2”不能存入：%3")
                              .arg(Caption(view, c.column), Q(c.typed), Q(c.why))});
    EXPECT_TRUE(view->CellEditor()->isHidden());
    EXPECT_EQ(Cell(view, 0, c.column), shown);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Frame()->Action(pelkini::kIdEditUndo)->isEnabled());
  }
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_EQ(testsupport::ReadBytes(cityPath), before);
}

// A line break reaches the single-line editor only pasted into it; the data file's value cannot
// hold it.
TEST_F(PelkIniTest, ALineBreakPastedIntoTheCellEditorIsRefused) {
  Start(cityPath);
  CPelkIniView* view = View();
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  const std::string before = testsupport::ReadBytes(cityPath);
  Click(view, 1, 3);
  QApplication::clipboard()->setText(Q("1\n2"));
  QTest::keyClick(view->CellEditor(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(view->CellEditor()->text(), Q("1\n2"));
  QTest::keyClick(view->CellEditor(), Qt::Key_Return);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(),
            QStringList{Q("没有存入任何内容。第 2 行“%1”列的“1\n2”不能存入：数据文件的值不能换行")
                            .arg(Caption(view, 3))});
  EXPECT_EQ(Cell(view, 1, 3), Q("0"));
  EXPECT_FALSE(Doc()->IsModified());
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_EQ(testsupport::ReadBytes(cityPath), before);
}

// A category cell's editor shows the stored number and takes a name of the category or 无 as
// the number it stands for, as a paste does; a number stays as typed.
TEST_F(PelkIniTest, ACategoryCellStoresTheNumberOfANameTypedIntoIt) {
  Start(cityPath);
  CPelkIniView* view = View();
  Click(view, 0, 1);
  TypeIntoCellEditor(view, Q("洛阳"));
  Click(view, 1, 1);
  TypeIntoCellEditor(view, Q("无"));
  Click(view, 2, 2);
  TypeIntoCellEditor(view, Q("2"));
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
  EXPECT_EQ(Cell(view, 0, 1), Q("洛阳"));
  EXPECT_EQ(Cell(view, 1, 1), Q("0"));
  EXPECT_EQ(Cell(view, 2, 2), Q("骑兵"));
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_EQ(testsupport::ReadBytes(cityPath),
            "[City1]\r\nNo = 3\r\nName = 2\t;c\r\nSoldier = 2\r\nGold = 100\r\n\r\n"
            "[City2]\r\nNo = 1\r\nName = 0\r\nSoldier = 0\r\nGold = 0\r\n\r\n"
            "[City3]\r\nNo = 2\r\nName = 0\r\nSoldier = 2\r\nGold = 300\r\n\r\n");
}

// A text table's text keeps blanks and line breaks ("\n"), but a ";" would start its note.
TEST_F(PelkIniTest, ACommentSignTypedIntoATextIsRefused) {
  Start();
  CPelkIniView* view = Open(termTextPath);
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  const std::string before = testsupport::ReadBytes(termTextPath);
  Click(view, 1, 1);
  auto* editor = view->findChild<QPlainTextEdit*>(QString::number(pelkini::kIdTextEditor));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  editor->selectAll();
  QTest::keyClicks(editor, Q("a b;c"));
  Click(view, 2, 1);  // a click elsewhere ends the edit
  EXPECT_EQ(common::MessageBox::TakeShownTexts(),
            QStringList{Q("没有存入任何内容。第 2 行“%1”列的“a b;c”不能存入：“;”在文件中开始注释，"
                          "其后的内容再次读入时会丢失")
                            .arg(Caption(view, 1))});
  EXPECT_EQ(Cell(view, 1, 1), Q("长安"));
  EXPECT_FALSE(Doc()->IsModified());
  view->EndEdit();
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_EQ(testsupport::ReadBytes(termTextPath), before);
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
