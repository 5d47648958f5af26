#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <string>

#include "OrvoGuiFixture.h"
#include "common/FindBar.h"
#include "common/MessageBox.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/TableModel.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini_test {
namespace {

using orvoini::CEditDialog;

// City.ini of the fixture: ID, Name (text), 驻军 (soldier names), Gold (integer), Rate (float).
class PasteFindTest : public OrvoGuiTest {
 public:
  void SetUp() override {
    OrvoGuiTest::SetUp();
    Start();
    page_ = Open("City.ini");
    ASSERT_NE(page_, nullptr);
    grid_ = GridOf(page_);
  }

  std::string Bytes() { return testsupport::ReadBytes(dir_.File("City.ini")); }
  QString Message() {
    const QStringList shown = common::MessageBox::TakeShownTexts();
    return shown.isEmpty() ? QString() : shown.join(QLatin1Char('|'));
  }
  QString StatusMessage() {
    return Frame().findChild<QWidget*>(QStringLiteral("messagePane"))->property("text").toString();
  }
  common::FindBar* Bar() { return Frame().findChild<common::FindBar*>(QStringLiteral("findBar")); }
  QLineEdit* FindText() { return Bar()->findChild<QLineEdit*>(QStringLiteral("findText")); }
  // Ctrl+F on the grid, then the query typed into the find box and Enter.
  void FindFromGrid(const QString& query) {
    QTest::keyClick(grid_, Qt::Key_F, Qt::ControlModifier);
    Settle();
    ASSERT_TRUE(Bar()->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), FindText());
    FindText()->setText(query);
    QTest::keyClick(FindText(), Qt::Key_Return);
    Settle();
  }
  QPair<int, int> Current() {
    return {grid_->currentIndex().row(), grid_->currentIndex().column()};
  }

  CEditDialog* page_ = nullptr;
  common::CListCtrlEx* grid_ = nullptr;
};

// Nothing is stored when any value of the block does not fit: the message names the first cell
// that does not fit and why, the page stays unmodified and the file keeps its bytes.
TEST_F(PasteFindTest, ABlockWithAValueThatDoesNotFitChangesNothing) {
  struct Case {
    const char* what;
    int row, column;
    QString block;
    QString message;
  };
  const Case cases[] = {
      {"text in an integer column", 0, 2, QStringLiteral("1\t12a\r\n"),
       QStringLiteral("第 1 行“Gold”列的“12a”不能粘贴：此列只接受整数")},
      {"text in a float column", 1, 3, QStringLiteral("9\t1.5x\r\n"),
       QStringLiteral("第 2 行“Rate”列的“1.5x”不能粘贴：此列只接受数字")},
      {"a name the category lacks", 0, 2, QStringLiteral("长枪兵\t1\r\n东湖城\t2\r\n"),
       QStringLiteral(
           "第 2 行“驻军”列的“东湖城”不能粘贴：既不是编号，也不是TermText中SOLDIER类的名称")},
      {"a line break in a value", 0, 1, QStringLiteral("\"a\nb\"\r\n"),
       QStringLiteral("第 1 行“Name”列的“a\nb”不能粘贴：数据文件的值不能换行")},
      {"a comment sign in a value", 0, 1, QStringLiteral("a;b\r\n"),
       QStringLiteral(
           "第 1 行“Name”列的“a;b”不能粘贴：“;”在文件中开始注释，其后的内容再次读入时会丢失")},
      {"a blank ending a text", 1, 1, QStringLiteral("ab \r\n"),
       QStringLiteral("第 2 行“Name”列的“ab ”不能粘贴：值的末尾不能有空格，再次读入时会被去掉")},
      {"a character no code page holds", 2, 1, QStringLiteral("东\U0001F600\r\n"),
       QStringLiteral("第 3 行“Name”列的“东\U0001F600”不能粘贴：游戏的编码存不下“\U0001F600”")},
      {"rows past the last", 2, 0, QStringLiteral("1\r\n2\r\n"),
       QStringLiteral("粘贴的 2 行从第 3 行起超出了表格的最后一行")},
      {"columns past the last", 0, 3, QStringLiteral("1\t2\t3\r\n"),
       QStringLiteral("粘贴的 3 列从“Gold”列起超出了表格的最后一列")},
  };
  const std::string before = Bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PasteAt(grid_, c.row, c.column, c.block);
    EXPECT_EQ(Message(), QStringLiteral("没有粘贴任何内容。") + c.message);
    EXPECT_EQ(page_->Modified(), 0);
    EXPECT_FALSE(Action(orvoini::kIdUndo)->isEnabled());
  }
  Trigger(orvoini::kIdSave);
  EXPECT_EQ(Bytes(), before);
}

// Whole rows copied and pasted back where they came from, through the text a spreadsheet gives
// back (quoted where a value holds a quote), change no byte and make no undo step.
TEST_F(PasteFindTest, RowsCopiedAndPastedBackLeaveTheFileAsItWas) {
  const std::string before = Bytes();
  MakeCurrent(grid_, 0, 0);
  grid_->SelectRowRange(0, 2);
  QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied, QStringLiteral("1\t东湖城\t长枪兵\t100\t0.5\r\n"
                                   "2\t西山镇\t无\t200\t1.25\r\n"
                                   "3\t长\t\t300\t2\r\n"));
  PasteAt(grid_, 0, 3, copied);
  EXPECT_EQ(Message(), QString());
  EXPECT_FALSE(Action(orvoini::kIdUndo)->isEnabled());
  EXPECT_EQ(page_->Modified(), 0);
  Trigger(orvoini::kIdSave);
  EXPECT_EQ(Bytes(), before);
}

// A pasted block is one step: the menu names it, one undo takes back every cell.
TEST_F(PasteFindTest, APasteIsOneStepNamedInTheMenu) {
  PasteAt(grid_, 0, 2, QStringLiteral("轻骑兵\t7\r\n13001\t8\r\n无\t9\r\n"));
  EXPECT_EQ(Message(), QString());
  EXPECT_EQ(StoredValue(page_, 0, 2), "2");
  EXPECT_EQ(StoredValue(page_, 1, 2), "13001");
  EXPECT_EQ(StoredValue(page_, 2, 2), "0");
  EXPECT_EQ(StoredValue(page_, 2, 3), "9");
  EXPECT_EQ(Action(orvoini::kIdUndo)->text(), QStringLiteral("撤消 粘贴(&U)"));
  Trigger(orvoini::kIdUndo);
  EXPECT_EQ(StoredValue(page_, 0, 2), "1");
  EXPECT_EQ(StoredValue(page_, 2, 2), "");
  EXPECT_EQ(StoredValue(page_, 0, 3), "100");
  EXPECT_FALSE(Action(orvoini::kIdUndo)->isEnabled());
}

// The find bar matches what the cells show: a Simplified query finds the Big5 Traditional name,
// and the search goes on from the other end of the table, saying so.
TEST_F(PasteFindTest, FindMatchesShownTextsAcrossScriptsAndWraps) {
  MakeCurrent(grid_, 0, 0);
  FindFromGrid(QStringLiteral("长"));  // 東湖城's 驻军 shows 長槍兵; row 3's name is 長
  EXPECT_EQ(Current(), qMakePair(0, 2));
  QTest::keyClick(FindText(), Qt::Key_Return);
  EXPECT_EQ(Current(), qMakePair(2, 1));
  EXPECT_TRUE(StatusMessage().contains(QStringLiteral("第 3 行“Name”列")));

  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QPair<int, int> cell;
    const char* status;  // what the status bar starts with
  };
  const Step steps[] = {
      {Qt::Key_F3, Qt::NoModifier, {0, 2}, "已查找到表尾，从表头继续"},
      {Qt::Key_F3, Qt::ShiftModifier, {2, 1}, "已查找到表头，从表尾继续"},
      {Qt::Key_F3, Qt::ShiftModifier, {0, 2}, "第 1 行"},
  };
  grid_->setFocus();
  for (const Step& step : steps) {
    QTest::keyClick(grid_, step.key, step.modifiers);
    Settle();
    EXPECT_EQ(Current(), step.cell);
    EXPECT_TRUE(StatusMessage().startsWith(QString::fromUtf8(step.status)))
        << StatusMessage().toStdString();
  }

  FindFromGrid(QStringLiteral("劉備"));
  EXPECT_EQ(StatusMessage(), QStringLiteral("找不到“劉備”"));
  EXPECT_EQ(Current(), qMakePair(0, 2));

  // Only the current column: 西山鎮 is found by its Simplified form in Name, not 长 in 驻军.
  Bar()->findChild<QCheckBox*>(QStringLiteral("findInColumn"))->setChecked(true);
  MakeCurrent(grid_, 0, 1);
  FindFromGrid(QStringLiteral("西山镇"));
  EXPECT_EQ(Current(), qMakePair(1, 1));
  QTest::keyClick(FindText(), Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(Bar()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), grid_);
}

// Replace works on shown texts and stores through the column's rule: a name becomes its id.
TEST_F(PasteFindTest, ReplaceStoresShownTextsThroughTheColumnsAndIsOneStep) {
  MakeCurrent(grid_, 0, 0);
  QTest::keyClick(grid_, Qt::Key_H, Qt::ControlModifier);
  Settle();
  Bar()->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(QStringLiteral("长枪"));
  Bar()->findChild<QLineEdit*>(QStringLiteral("replaceText"))->setText(QStringLiteral("轻骑"));
  QTest::mouseClick(Bar()->findChild<QPushButton*>(QStringLiteral("replaceAll")), Qt::LeftButton);
  Settle();
  EXPECT_EQ(StatusMessage(), QStringLiteral("替换了 1 处（1 个单元格）"));
  EXPECT_EQ(StoredValue(page_, 0, 2), "2");

  // A replacement that makes a name the category lacks changes nothing.
  Bar()->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(QStringLiteral("骑兵"));
  Bar()->findChild<QLineEdit*>(QStringLiteral("replaceText"))->setText(QStringLiteral("马"));
  QTest::mouseClick(Bar()->findChild<QPushButton*>(QStringLiteral("replaceAll")), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Message(),
            QStringLiteral("没有替换任何内容。第 1 行“驻军”列的“轻马”不能替换：既不是编号，也不是"
                           "TermText中SOLDIER类的名称"));
  EXPECT_EQ(StoredValue(page_, 0, 2), "2");
}

// 转到 takes an id (the first column) or a name, and says when there is no such record.
TEST_F(PasteFindTest, GoToFindsARecordByIdOrName) {
  struct Case {
    QString target;
    int row;  // -1: not found
  };
  const Case cases[] = {{QStringLiteral("3"), 2},
                        {QStringLiteral("西山鎮"), 1},
                        {QStringLiteral("无"), 1},
                        {QStringLiteral("9"), -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    MakeCurrent(grid_, 0, 1);
    WhenModal(QStringLiteral("goToDialog"), [&](QDialog* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("goToText"))->setText(c.target);
      dialog->findChild<QPushButton*>(QStringLiteral("goToOk"))->click();
    });
    QTest::keyClick(grid_, Qt::Key_G, Qt::ControlModifier);
    Settle();
    ASSERT_TRUE(modalSeen_);
    if (c.row < 0) {
      EXPECT_EQ(Message(), QStringLiteral("找不到编号或名称为“%1”的记录").arg(c.target));
      EXPECT_EQ(Current(), qMakePair(0, 1));
    } else {
      EXPECT_EQ(Message(), QString());
      EXPECT_EQ(Current(), qMakePair(c.row, 1));
    }
  }
}

}  // namespace
}  // namespace orvoini_test
