/*
 * Checks that editing keeps the stored Big5 bytes of characters the user left alone, although
 * cells show Simplified text that would convert back to other bytes. The fixture writes Unit.ini
 * and opens it before each test; edits then go through the cell editor, the text table's editor or
 * the record dialog. Stored reads the bytes in the document's data, while Cell reads the text
 * shown. The last tests type a character without a Big5 form, where the program asks before it
 * stores a question mark.
 */
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "PelkIniFixture.h"
#include "newer/ui/CEditEx.h"
#include "newer/ui/CRecordGrid.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

using pelkini::CPelkIniView;
using Answer = common::MessageBox::Answer;

// Big5 干 于 儿 髮 are shown as 干 于 儿 发, which store back as 幹 於 兒 發: other bytes.
const std::string kGan = "\xA4\x7A";
const std::string kYu = "\xA4\x5F";
const std::string kEr = "\xA4\x49";
const std::string kHair = "\xBE\x76";
const std::string kGuo = "\xB0\xEA";  // 國

// Columns No, A, B, C, D; laid out as the program writes it.
std::string UnitFile() {
  // The first row has one of the special characters in each of A to D, followed by a. In the
  // second row A holds two of them around an x, for replacing the middle, and B holds one alone.
  return "[U1]\r\nNo = 1\r\nA = " + kGan + "a\r\nB = " + kYu + "a\r\nC = " + kEr +
         "a\r\nD = " + kHair + "a\r\n\r\n" + "[U2]\r\nNo = 2\r\nA = " + kGan + "x" + kYu +
         "\r\nB = " + kYu + "\r\nC = 1\r\nD = 1\r\n\r\n";
}

// Delivers the text in a single input method commit, the way Chinese is typed, at the editor's
// cursor.
void Type(QWidget* editor, const QString& text) {
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(editor, &commit);
}

class StoredEditTest : public PelkIniTest {
 protected:
  void SetUp() override {
    PelkIniTest::SetUp();
    unitPath = dir.Write("Unit.ini", UnitFile());
    Start(unitPath);
    view = View();
  }
  // Returns the bytes held in the document's data, which the shown text cannot reveal: 干 looks the
  // same whether stored as 干 or 幹.
  std::string Stored(int row, const char* key, int column) {
    return Doc()->Data()->CellText(row, key, 0, column);
  }
  // Opens 修改 on rows 0 and 1 and sets field `row` of the record grid to `value`.
  void Modify(int row, const QString& value) {
    // Select without Clear adds to the selection, so both rows are selected after the second call.
    view->selectionModel()->select(view->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(view->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The handler is set before the command, because a modal dialog holds up Trigger until it is
    // closed. It finds the grid and the button by object name, and the click on the button ends
    // the dialog.
    OnNextModal([row, value](QDialog* dialog) {
      auto* grid = dialog->findChild<pelkini::CRecordGrid*>(Q("1001"));
      grid->BeginTextEdit(row, 1);
      grid->EditBox()->setText(value);
      dialog->findChild<QPushButton*>(Q("1"))->click();
    });
    Trigger(pelkini::kIdModify);
  }

  std::string unitPath;
  CPelkIniView* view = nullptr;
};

TEST_F(StoredEditTest, AppendingInTheEditorKeepsTheBytesOfWhatTheCellHeld) {
  const struct {
    const char* key;
    std::string held;
  } cells[] = {{"A", kGan}, {"B", kYu}, {"C", kEr}, {"D", kHair}};
  // Column 0 is No, so columns 1 to 4 match entries 0 to 3 of the table above.
  for (int column = 1; column <= 4; ++column) {
    Click(view, 0, column);
    pelkini::CEditEx* editor = view->CellEditor();
    ASSERT_FALSE(editor->isHidden());
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, Q("1"));
    QTest::keyClick(editor, Qt::Key_Return);
    const auto& cell = cells[column - 1];
    // For column A the bytes A4 7A 61 become A4 7A 61 31. Converting the whole shown text again
    // would store 幹 in place of 干.
    EXPECT_EQ(Stored(0, cell.key, column), cell.held + "a1") << cell.key;
  }
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  const std::string saved = testsupport::ReadBytes(unitPath);
  EXPECT_NE(saved.find("\r\nA = " + kGan + "a1\r\nB = " + kYu + "a1\r\nC = " + kEr +
                       "a1\r\nD = " + kHair + "a1\r\n"),
            std::string::npos)
      << saved;
}

TEST_F(StoredEditTest, ReplacingInTheMiddleConvertsOnlyTheReplacedCharacter) {
  Click(view, 1, 1);
  ASSERT_EQ(view->CellEditor()->text(), Q("干x于"));
  view->CellEditor()->clear();
  // The whole text is cleared and typed anew, yet 干 and 于 keep their bytes. What was kept is thus
  // found by comparing the new text with the old, not by following the keystrokes.
  Type(view->CellEditor(), Q("干国于"));
  QTest::keyClick(view->CellEditor(), Qt::Key_Return);
  EXPECT_EQ(Stored(1, "A", 1), kGan + kGuo + kYu);
  EXPECT_EQ(Cell(view, 1, 1), Q("干国于"));
}

TEST_F(StoredEditTest, ATextTableEntryKeepsTheBytesOfTheLinesTheUserLeft) {
  // The file holds a backslash and the letter n, which the editor shows as a real line break.
  const std::string texts = dir.Write(
      "Texts.ini", "[STRING]\r\nString = 1," + kGan + "a\\n" + kEr + "b\r\nString = 2,x\r\n");
  CPelkIniView* table = Open(texts);
  ASSERT_NE(table, nullptr);
  Click(table, 0, 1);
  QPlainTextEdit* editor = table->TextEditor();
  ASSERT_EQ(editor->toPlainText(), Q("干a\n儿b"));
  editor->moveCursor(QTextCursor::End);
  editor->insertPlainText(Q("1"));
  Click(table, 1, 0);
  table->EndEdit();
  // The line break is stored as backslash and n again, and only the 1 is added to the old bytes.
  EXPECT_EQ(table->Document().Data()->GetField(1, "", 4), kGan + "a\\n" + kEr + "b1");
}

TEST_F(StoredEditTest, ModifyKeepsEachRowsBytesOfWhatItAlreadyShowed) {
  // Row 0 shows 于a and row 1 于: both keep their 于.
  Modify(2, Q("于a1"));
  // Field 2 of the record grid is column B. The second row held only 于, so it keeps those two
  // bytes and gains a1.
  EXPECT_EQ(Stored(0, "B", 2), kYu + "a1");
  EXPECT_EQ(Stored(1, "B", 2), kYu + "a1");
}

// 酶 has no Big5 form, neither itself nor a Traditional form of it.
TEST_F(StoredEditTest, TypingACharacterBig5LacksAsksAndNoKeepsTheCell) {
  const std::string original = testsupport::ReadBytes(unitPath);
  common::MessageBox::QueueAnswer(Answer::No);
  Click(view, 0, 1);
  QTest::keyClick(view->CellEditor(), Qt::Key_End);
  Type(view->CellEditor(), Q("酶"));
  QTest::keyClick(view->CellEditor(), Qt::Key_Return);
  const QStringList asked = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains(Q("酶"))) << asked[0].toStdString();
  EXPECT_EQ(Stored(0, "A", 1), kGan + "a");
  EXPECT_EQ(Cell(view, 0, 1), Q("干a"));
  EXPECT_FALSE(Doc()->IsModified());
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  // With No nothing was stored, so saving gives back the file byte for byte.
  EXPECT_EQ(testsupport::ReadBytes(unitPath), original);

  common::MessageBox::QueueAnswer(Answer::Yes);
  Click(view, 0, 1);
  QTest::keyClick(view->CellEditor(), Qt::Key_End);
  Type(view->CellEditor(), Q("酶"));
  QTest::keyClick(view->CellEditor(), Qt::Key_Return);
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1);
  // Yes stores a question mark for the one character that cannot be converted; the bytes before it
  // stay.
  EXPECT_EQ(Stored(0, "A", 1), kGan + "a?");
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  const std::string saved = testsupport::ReadBytes(unitPath);
  EXPECT_NE(saved.find("\r\nA = " + kGan + "a?\r\n"), std::string::npos) << saved;
}

TEST_F(StoredEditTest, ModifyOnManyRowsAsksOnceAndNoKeepsEveryRow) {
  common::MessageBox::QueueAnswer(Answer::No);
  Modify(2, Q("酶"));
  // One question covers both rows, and its answer applies to both.
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1);
  EXPECT_EQ(Stored(0, "B", 2), kYu + "a");
  EXPECT_EQ(Stored(1, "B", 2), kYu);
  EXPECT_FALSE(Doc()->IsModified());

  common::MessageBox::QueueAnswer(Answer::Yes);
  Modify(2, Q("酶"));
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1);
  // Nothing of the old text is left in the new value, so each cell holds just the question mark.
  EXPECT_EQ(Stored(0, "B", 2), "?");
  EXPECT_EQ(Stored(1, "B", 2), "?");
  EXPECT_TRUE(Doc()->IsModified());
}

}  // namespace
}  // namespace pelkini_test
