#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <string>
#include <vector>

#include "PelkIniFixture.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

using pelkini::CPelkIniView;

// A Big5 data file: 劉備 (刘备), 關羽 (关羽), 張飛 (张飞) with their city (a CITY id: 1 長安,
// 2 洛陽, 0 none), gold and a note; G2's note is 劉備、劉備之弟.
const std::string kGeneral =
    "[G1]\r\nNo = 1\r\nName = \xBC\x42\xB3\xC6\r\nCity = 1\r\nGold = 100\r\nNote = abc\r\n\r\n"
    "[G2]\r\nNo = 2\r\nName = \xC3\xF6\xA6\xD0\r\nCity = 2\r\nGold = 0\r\n"
    "Note = \xBC\x42\xB3\xC6\xA1\x42\xBC\x42\xB3\xC6\xA4\xA7\xA7\xCC\r\n\r\n"
    "[G3]\r\nNo = 3\r\nName = \xB1\x69\xAD\xB8\r\nCity = 0\r\nGold = 300\r\nNote = x\r\n\r\n";

// The columns of General.ini: 姓名, 城市 (names of the CITY category) and 备注 in GBK.
const std::string kGeneralColumns =
    "[General.ini]\r\nName= \xD0\xD5\xC3\xFB, 90\r\nCity= \xB3\xC7\xCA\xD0, 80, CITY\r\n"
    "Note= \xB1\xB8\xD7\xA2, 120\r\n";

enum Column { kNo, kName, kCity, kGold, kNote };

// `text` with its first `from` replaced by `to`: a file's expected bytes are the bytes before with
// the changed lines swapped.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class PasteFindTest : public PelkIniTest {
 protected:
  void SetUp() override {
    PelkIniTest::SetUp();
    generalPath = dir.Write("General.ini", kGeneral);
    dir.Write("Pelkini.ini", SettingsText(termTextPath) + kGeneralColumns);
  }

  CPelkIniView* StartOn(const std::string& path) {
    Start();
    CPelkIniView* view = Open(path);
    EXPECT_NE(view, nullptr);
    if (view) Focus(view);
    return view;
  }

  void Focus(CPelkIniView* view) {
    QApplication::setActiveWindow(Frame());
    view->setFocus();
    QApplication::processEvents();
  }

  // A key as the user presses it where the focus is.
  static void Press(int key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
  }

  static void SetClipboard(const QString& text) {
    auto* mime = new QMimeData;
    mime->setText(text);
    QApplication::clipboard()->setMimeData(mime);
  }

  void PasteAt(CPelkIniView* view, int row, int column, const QString& text) {
    SetClipboard(text);
    Click(view, row, column);
    Focus(view);
    Press(Qt::Key_V, Qt::ControlModifier);
  }

  QString MenuText(int id) const {
    return Frame()
        ->Action(id)
        ->text()
        .section(QLatin1Char('\t'), 0, 0)
        .remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  }

  std::string Save(const std::string& path) {
    EXPECT_TRUE(Frame()->SaveDocument(Doc()));
    return testsupport::ReadBytes(path);
  }

  // Chinese text as an input method commits it into the focused box.
  static void Type(QWidget* box, const QString& text) {
    box->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
    QApplication::processEvents();
  }
  QLineEdit* FindText() const { return Frame()->findChild<QLineEdit*>(Q("findText")); }
  QLineEdit* ReplaceText() const { return Frame()->findChild<QLineEdit*>(Q("replaceText")); }

  static QPair<int, int> Current(CPelkIniView* view) {
    return {view->currentIndex().row(), view->currentIndex().column()};
  }

  std::string generalPath;
};

// A block in the form a spreadsheet puts on the clipboard (quoted fields holding a tab and
// doubled quotes, CR LF after every row) lands as one step: names become their CITY ids, 无
// becomes 0, an id stays; undone, the file saves to the bytes it had.
TEST_F(PasteFindTest, SpreadsheetBlockPastesAsOneStepAndUndoesToTheBytesBefore) {
  CPelkIniView* view = StartOn(generalPath);
  ASSERT_NE(view, nullptr);
  const std::string before = Save(generalPath);
  PasteAt(view, 0, kNo,
          Q("1\t\"刘\"\"备\"\"\"\t洛阳\t150\t\"a\tb\"\r\n"
            "2\t关羽\t无\t0\t\"\"\"hi\"\"\"\r\n"
            "3\t张飞\t1\t300\tx\r\n"));
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
  EXPECT_EQ(Cell(view, 0, kName), Q("刘\"备\""));
  EXPECT_EQ(Cell(view, 0, kCity), Q("洛阳"));
  EXPECT_EQ(Cell(view, 1, kNote), Q("\"hi\""));
  EXPECT_EQ(Cell(view, 2, kCity), Q("长安"));
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(MenuText(pelkini::kIdEditUndo), Q("撤消 粘贴"));

  std::string expected = before;
  expected = Replaced(expected, "Name = \xBC\x42\xB3\xC6\r\n", "Name = \xBC\x42\"\xB3\xC6\"\r\n");
  expected = Replaced(expected, "City = 1\r\nGold = 100\r\nNote = abc",
                      "City = 2\r\nGold = 150\r\nNote = a\tb");
  expected = Replaced(expected, "City = 2\r\nGold = 0\r\n", "City = 0\r\nGold = 0\r\n");
  expected = Replaced(expected, "Note = \xBC\x42\xB3\xC6\xA1\x42\xBC\x42\xB3\xC6\xA4\xA7\xA7\xCC",
                      "Note = \"hi\"");
  expected = Replaced(expected, "City = 0\r\nGold = 300", "City = 1\r\nGold = 300");
  EXPECT_EQ(Save(generalPath), expected);

  Focus(view);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(Frame()->Action(pelkini::kIdEditUndo)->isEnabled());
  EXPECT_EQ(Cell(view, 0, kName), Q("刘备"));
  EXPECT_EQ(Save(generalPath), before);
}

// Rows copied with Ctrl+C and pasted back where they came from change nothing: no step, the
// same bytes.
TEST_F(PasteFindTest, CopiedRowsPastedBackChangeNothing) {
  struct Case {
    const char* what;
    bool textTable;  // its first text holds "\\n" escapes
  };
  const Case cases[] = {{"data file", false}, {"text table", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = c.textTable ? termTextPath : generalPath;
    CPelkIniView* view = StartOn(path);
    ASSERT_NE(view, nullptr);
    const std::string before = Save(path);
    view->selectAll();
    Focus(view);
    QApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    ASSERT_FALSE(copied.isEmpty());
    // Whole rows go back to the first column wherever in the row the user clicked.
    PasteAt(view, 0, 1, copied);
    EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Frame()->Action(pelkini::kIdEditUndo)->isEnabled());
    EXPECT_EQ(Save(path), before);
    app.reset();
  }
}

// A paste with any value that does not fit changes nothing and names the first cell that does
// not fit, or says why the block does not fit the table.
TEST_F(PasteFindTest, RefusedPastesChangeNothingAndSayWhy) {
  struct Case {
    const char* what;
    bool textTable;
    int row;
    int column;
    const char* clipboard;
    const char* message;
  };
  const Case cases[] = {
      {"name the category lacks", false, 1, kName, "关羽\t成都\r\n",
       "第 2 行“城市”列的“成都”不能粘贴：既不是编号，也不是TermText中CITY类的名称"},
      {"name of another category", false, 0, kCity, "步兵\r\n",
       "第 1 行“城市”列的“步兵”不能粘贴：既不是编号，也不是TermText中CITY类的名称"},
      {"past the last row", false, 2, kGold, "1\r\n2\r\n",
       "粘贴的 2 行从第 3 行起超出了表格的最后一行"},
      {"past the last column", false, 0, kGold, "1\t2\t3\r\n",
       "粘贴的 3 列从“金钱”列起超出了表格的最后一列"},
      {"line break in a data file", false, 0, kNote, "ok\r\n\"a\nb\"\r\n",
       "第 2 行“备注”列的“a\nb”不能粘贴：数据文件的值不能换行"},
      {"semicolon in a data file", false, 0, kNote, "a;b\r\n",
       "第 1 行“备注”列的“a;b”不能粘贴：“;”在文件中开始注释，其后的内容再次读入时会丢失"},
      {"semicolon in a text", true, 1, 1, "长安;城\r\n",
       "第 2 行“文字”列的“长安;城”不能粘贴：“;”在文件中开始注释，其后的内容再次读入时会丢失"},
      {"blank in a data file", false, 1, kNote, "a b\r\n",
       "第 2 行“备注”列的“a b”不能粘贴：数据文件的值不能含空格，再次读入时空格会被去掉"},
      {"neither GBK nor Big5", false, 2, kNote, "x😀\r\n",
       "第 3 行“备注”列的“x😀”不能粘贴：游戏的编码存不下“😀”"},
      {"text table id", true, 0, 0, "abc\t天下\r\n",
       "第 1 行“编号”列的“abc”不能粘贴：此列只接受整数"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = c.textTable ? termTextPath : generalPath;
    CPelkIniView* view = StartOn(path);
    ASSERT_NE(view, nullptr);
    const std::string before = Save(path);
    const QString shown = Cell(view, c.row, c.column);
    PasteAt(view, c.row, c.column, Q(c.clipboard));
    EXPECT_EQ(common::MessageBox::TakeShownTexts(),
              QStringList{Q("没有粘贴任何内容。") + Q(c.message)});
    EXPECT_EQ(Cell(view, c.row, c.column), shown);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Frame()->Action(pelkini::kIdEditUndo)->isEnabled());
    EXPECT_EQ(Save(path), before);
    app.reset();
  }
}

// A text table's text takes the line breaks of a pasted cell, stored as the "\n" escape.
TEST_F(PasteFindTest, LineBreakPastedIntoTheTextTableIsStoredEscaped) {
  CPelkIniView* view = StartOn(termTextPath);
  ASSERT_NE(view, nullptr);
  const std::string before = Save(termTextPath);
  ASSERT_EQ(Cell(view, 1, 0), Q("12001"));
  PasteAt(view, 1, 1, Q("\"长安\n城\"\r\n"));
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
  EXPECT_EQ(MenuText(pelkini::kIdEditUndo), Q("撤消 粘贴"));
  EXPECT_EQ(Save(termTextPath),
            Replaced(before, "12001,\xAA\xF8\xA6\x77;", "12001,\xAA\xF8\xA6\x77\\n\xAB\xB0;"));
}

// 剪切 puts the selected rows on the clipboard and empties them as one step: numbers and category
// ids become 0, texts empty; undone, the bytes come back.
TEST_F(PasteFindTest, CutEmptiesTheSelectedRowsAsOneStep) {
  CPelkIniView* view = StartOn(generalPath);
  ASSERT_NE(view, nullptr);
  const std::string before = Save(generalPath);
  Click(view, 0, kGold);
  Click(view, 2, kGold, Qt::ControlModifier);
  Focus(view);
  QApplication::clipboard()->clear();
  Press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            Q("1\t刘备\t长安\t100\tabc\r\n3\t张飞\t0\t300\tx\r\n"));
  for (const int row : {0, 2}) {
    EXPECT_EQ(Cell(view, row, kNo), Q("0"));
    EXPECT_EQ(Cell(view, row, kName), QString());
    EXPECT_EQ(Cell(view, row, kCity), Q("0"));
    EXPECT_EQ(Cell(view, row, kGold), Q("0"));
    EXPECT_EQ(Cell(view, row, kNote), QString());
  }
  EXPECT_EQ(Cell(view, 1, kName), Q("关羽"));
  EXPECT_EQ(MenuText(pelkini::kIdEditUndo), Q("撤消 剪切"));
  // An id of 0 sorts last, so the emptied records move to the end of the file.
  const std::string emptied = "\r\nNo = 0\r\nName = \r\nCity = 0\r\nGold = 0\r\nNote = \r\n\r\n";
  const size_t g2 = before.find("[G2]");
  const size_t g3 = before.find("[G3]");
  EXPECT_EQ(Save(generalPath), before.substr(g2, g3 - g2) + "[G1]" + emptied + "[G3]" + emptied);

  Focus(view);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Save(generalPath), before);
}

// Ctrl+F puts the focus in the find box; a name typed in either script finds the Big5 cells,
// Enter and F3 go on, Shift+F3 back, and the status bar says where the match is and when the
// search went on from the other end.
TEST_F(PasteFindTest, FindGoesThroughTheMatchesInBothScriptsAndWraps) {
  for (const char* query : {"刘备", "劉備"}) {
    SCOPED_TRACE(query);
    CPelkIniView* view = StartOn(generalPath);
    ASSERT_NE(view, nullptr);
    Click(view, 0, kNo);
    Focus(view);
    Press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(FindText(), nullptr);
    ASSERT_NE(ReplaceText(), nullptr);
    EXPECT_TRUE(FindText()->isVisible());
    EXPECT_FALSE(ReplaceText()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), FindText());
    Type(FindText(), Q(query));

    struct Step {
      int key;
      Qt::KeyboardModifiers modifiers;
      QPair<int, int> current;
      const char* message;
    };
    const Step steps[] = {
        {Qt::Key_Return, {}, {0, kName}, "第 1 行“姓名”列"},
        {Qt::Key_Return, {}, {1, kNote}, "第 2 行“备注”列"},
        {Qt::Key_F3, {}, {0, kName}, "已查找到表尾，从表头继续：第 1 行“姓名”列"},
        {Qt::Key_F3, Qt::ShiftModifier, {1, kNote}, "已查找到表头，从表尾继续：第 2 行“备注”列"},
        {Qt::Key_Return, Qt::ShiftModifier, {0, kName}, "第 1 行“姓名”列"},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.message);
      Press(step.key, step.modifiers);
      EXPECT_EQ(Current(view), step.current);
      EXPECT_TRUE(view->selectionModel()->isRowSelected(step.current.first));
      EXPECT_EQ(Frame()->MessageText(), Q(step.message));
    }
    Press(Qt::Key_Escape);
    EXPECT_FALSE(FindText()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_EQ(Save(generalPath), kGeneral);
    app.reset();
  }
}

// 仅在选定列中 searches the current cell's column only; a text found nowhere leaves the current
// cell where it was.
TEST_F(PasteFindTest, FindInTheSelectedColumnAndFindingNothing) {
  struct Case {
    const char* query;
    bool inColumn;
    QPair<int, int> current;
    const char* message;
  };
  const Case cases[] = {
      {"刘备", false, {1, kNote}, "第 2 行“备注”列"},
      {"刘备", true, {0, kName}, "已查找到表尾，从表头继续：第 1 行“姓名”列"},
      {"洛阳", false, {1, kCity}, "第 2 行“城市”列"},
      {"洛阳", true, {1, kName}, "找不到“洛阳”"},
      {"赵云", false, {1, kName}, "找不到“赵云”"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.query) + (c.inColumn ? " in column" : ""));
    CPelkIniView* view = StartOn(generalPath);
    ASSERT_NE(view, nullptr);
    Click(view, 1, kName);
    Focus(view);
    Press(Qt::Key_F, Qt::ControlModifier);
    auto* inColumn = Frame()->findChild<QCheckBox*>(Q("findInColumn"));
    ASSERT_NE(inColumn, nullptr);
    if (c.inColumn) QTest::mouseClick(inColumn, Qt::LeftButton);
    EXPECT_EQ(inColumn->isChecked(), c.inColumn);
    Type(FindText(), Q(c.query));
    QTest::mouseClick(Frame()->findChild<QPushButton*>(Q("findNext")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Current(view), c.current);
    EXPECT_EQ(Frame()->MessageText(), Q(c.message));
    app.reset();
  }
}

// Ctrl+H replaces in what the cells show and stores each changed cell keeping the bytes around
// the replaced text (a name in a category column becomes its id); one undo gives every cell
// back. A replacement a cell cannot take changes nothing.
TEST_F(PasteFindTest, ReplaceAllIsOneStepThatUndoesEveryCell) {
  struct Change {
    const char* from;
    const char* to;
  };
  struct Case {
    const char* query;
    const char* replacement;
    bool inColumn;
    const char* status;   // empty when refused
    const char* refusal;  // the message box, empty when replaced
    std::vector<Change> changes;
  };
  const Case cases[] = {
      {"劉備",
       "刘玄德",
       false,
       "替换了 3 处（2 个单元格）",
       "",
       {{"Name = \xBC\x42\xB3\xC6", "Name = \xBC\x42\xA5\xC8\xBC\x77"},
        {"Note = \xBC\x42\xB3\xC6\xA1\x42\xBC\x42\xB3\xC6",
         "Note = \xBC\x42\xA5\xC8\xBC\x77\xA1\x42\xBC\x42\xA5\xC8\xBC\x77"}}},
      {"刘备",
       "刘玄德",
       true,
       "替换了 1 处（1 个单元格）",
       "",
       {{"Name = \xBC\x42\xB3\xC6", "Name = \xBC\x42\xA5\xC8\xBC\x77"}}},
      {"洛阳", "长安", false, "替换了 1 处（1 个单元格）", "", {{"City = 2", "City = 1"}}},
      {"洛阳",
       "成都",
       false,
       "",
       "没有替换任何内容。第 2 行“城市”列的“成都”不能替换："
       "既不是编号，也不是TermText中CITY类的名称",
       {}},
      {"备",
       "酶",
       false,
       "",
       "没有替换任何内容。第 1 行“姓名”列的“刘酶”不能替换："
       "游戏的编码存不下“酶”",
       {}},
      {"赵云", "x", false, "找不到“赵云”", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.query) + " -> " + c.replacement);
    CPelkIniView* view = StartOn(generalPath);
    ASSERT_NE(view, nullptr);
    const std::string before = Save(generalPath);
    Click(view, 0, kName);
    Focus(view);
    Press(Qt::Key_H, Qt::ControlModifier);
    ASSERT_NE(ReplaceText(), nullptr);
    EXPECT_TRUE(ReplaceText()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), FindText());
    Type(FindText(), Q(c.query));
    Type(ReplaceText(), Q(c.replacement));
    if (c.inColumn)
      QTest::mouseClick(Frame()->findChild<QCheckBox*>(Q("findInColumn")), Qt::LeftButton);
    QTest::mouseClick(Frame()->findChild<QPushButton*>(Q("replaceAll")), Qt::LeftButton);
    QApplication::processEvents();
    if (*c.refusal) {
      EXPECT_EQ(common::MessageBox::TakeShownTexts(), QStringList{Q(c.refusal)});
    } else {
      EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
      EXPECT_EQ(Frame()->MessageText(), Q(c.status));
    }
    std::string expected = before;
    for (const Change& change : c.changes) expected = Replaced(expected, change.from, change.to);
    EXPECT_EQ(Doc()->IsModified(), !c.changes.empty());
    EXPECT_EQ(Save(generalPath), expected);
    if (!c.changes.empty()) {
      EXPECT_EQ(MenuText(pelkini::kIdEditUndo), Q("撤消 替换“%1”").arg(Q(c.query)));
      Focus(view);
      Press(Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(Cell(view, 0, kName), Q("刘备"));
    }
    EXPECT_FALSE(Frame()->Action(pelkini::kIdEditUndo)->isEnabled());
    EXPECT_EQ(Save(generalPath), before);
    app.reset();
  }
}

// Replacing in a text that holds line breaks keeps their "\n" escapes and the entry's note.
TEST_F(PasteFindTest, ReplaceInATextKeepsItsLineBreaksAndNote) {
  CPelkIniView* view = StartOn(termTextPath);
  ASSERT_NE(view, nullptr);
  const std::string before = Save(termTextPath);
  // The cell shows the escapes as stored.
  ASSERT_EQ(Cell(view, 0, 1), Q("天下\\n天下\\nabc"));
  Press(Qt::Key_H, Qt::ControlModifier);
  Type(FindText(), Q("abc"));
  Type(ReplaceText(), Q("xyz"));
  QTest::mouseClick(Frame()->findChild<QPushButton*>(Q("replaceAll")), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
  EXPECT_EQ(Frame()->MessageText(), Q("替换了 1 处（1 个单元格）"));
  EXPECT_EQ(Cell(view, 0, 1), Q("天下\\n天下\\nxyz"));
  EXPECT_EQ(Save(termTextPath), Replaced(before, "\\nabc;note", "\\nxyz;note"));
  Focus(view);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Save(termTextPath), before);
}

// Ctrl+G makes the record with the typed id or name current; an unknown one is named in a
// message and the current row stays.
TEST_F(PasteFindTest, GoToFindsARecordByIdOrName) {
  struct Case {
    const char* target;
    int row;  // -1: not found
  };
  // "300" is no record's id; only G3's gold shows it.
  const Case cases[] = {
      {"2", 1}, {"关羽", 1}, {"張飛", 2}, {" 3 ", 2}, {"99", -1}, {"300", -1}, {"赵云", -1},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    CPelkIniView* view = StartOn(generalPath);
    ASSERT_NE(view, nullptr);
    Click(view, 0, kGold);
    Focus(view);
    bool asked = false;
    OnNextModal([&asked, &c](QDialog* dialog) {
      asked = dialog->objectName() == Q("goToDialog");
      auto* text = dialog->findChild<QLineEdit*>(Q("goToText"));
      Type(text, Q(c.target));
      QTest::mouseClick(dialog->findChild<QPushButton*>(Q("goToOk")), Qt::LeftButton);
    });
    Press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(asked);
    if (c.row >= 0) {
      EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
      EXPECT_EQ(Current(view), qMakePair(c.row, static_cast<int>(kGold)));
      EXPECT_TRUE(view->selectionModel()->isRowSelected(c.row));
    } else {
      EXPECT_EQ(common::MessageBox::TakeShownTexts(),
                QStringList{Q("找不到编号或名称为“%1”的记录").arg(Q(c.target).trimmed())});
      EXPECT_EQ(Current(view), qMakePair(0, static_cast<int>(kGold)));
    }
    app.reset();
  }
}

// The main window with the find bar in replace mode, drawn to the file FINDBAR_SHOT names, for a
// person to look at; nothing is drawn without it.
TEST_F(PasteFindTest, ScreenshotOfTheReplaceBar) {
  const QString file = qEnvironmentVariable("FINDBAR_SHOT");
  if (file.isEmpty()) GTEST_SKIP() << "FINDBAR_SHOT names no file";
  CPelkIniView* view = StartOn(generalPath);
  ASSERT_NE(view, nullptr);
  Frame()->resize(900, 420);
  Focus(view);
  Press(Qt::Key_H, Qt::ControlModifier);
  Type(FindText(), Q("刘备"));
  Type(ReplaceText(), Q("刘玄德"));
  FindText()->setFocus();
  Press(Qt::Key_Return);
  QApplication::processEvents();
  const QImage image = Frame()->grab().toImage();
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.save(file));
}

}  // namespace
}  // namespace pelkini_test
