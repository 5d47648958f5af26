/*
 * Checks that editing a Big5 data file changes only the bytes of what the user changed. Some
 * characters are shown in a Simplified form that would convert back to a different Big5 character,
 * so the stored bytes must be carried over for the parts of a text left as shown. The tests take
 * this through the in-place editor, the dialog that modifies several rows and the dialog for the
 * text table. The last ones type a character without a Big5 form and check that one question
 * decides between keeping the old value and storing a question mark.
 */
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "OrvoGuiFixture.h"
#include "common/MessageBox.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/COrvoINIView.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini_test {
namespace {

using orvoini::CEditDialog;
using Answer = common::MessageBox::Answer;

// Big5 干 于 儿 髮 are shown as 干 于 儿 发, which store back as 幹 於 兒 發: other bytes.
const std::string kGan = "\xA4\x7A";
const std::string kYu = "\xA4\x5F";
const std::string kEr = "\xA4\x49";
const std::string kHair = "\xBE\x76";
// Stands for newly typed text: 国 is stored as its Traditional form 國.
const std::string kGuo = "\xB0\xEA";  // 國

// A Traditional edition data file without a column description (every column is text).
std::string UnitFile() {
  // Row 0 puts one of the four characters, followed by a, in each of columns 1 to 4. Row 1's name
  // has x between two of them, so an edit can have unchanged text on both sides.
  return "[Unit]\r\nID = 1\r\nName = " + kGan + "a\r\nWeapon = " + kYu + "a\r\nHair = " + kEr +
         "a\r\nMen = " + kHair + "a\r\n" + "[Unit]\r\nID = 2\r\nName = " + kGan + "x" + kYu +
         "\r\nWeapon = " + kGan + "\r\nHair = " + kEr + "\r\nMen = 40\r\n";
}

class StoredEditTest : public OrvoGuiTest {
 protected:
  // Both files are in place before Start, so the program begins with the Big5 text table. A failed
  // ASSERT in SetUp keeps the test body from running with a null page.
  void SetUp() override {
    OrvoGuiTest::SetUp();
    dir_.Write("Unit.ini", UnitFile());
    // 干a as the name and 于a\n儿b as the description of soldier 1.
    dir_.Write("TermText.ini", "[STRING]\r\nString = 13001," + kGan + "a\r\nString = 13501," + kYu +
                                   "a\\n" + kEr + "b\r\n");
    Start();
    page_ = Open("Unit.ini");
    ASSERT_NE(page_, nullptr);
    grid_ = GridOf(page_);
  }
  std::string Unit() { return testsupport::ReadBytes(dir_.File("Unit.ini")); }
  // Sets `column` to `value` in rows 0 and 1 through the modify dialog. The right click picks the
  // column; the rows are selected again after it so that both are selected when the command runs.
  void Modify(int column, const QString& value) {
    grid_->SelectRowRange(0, 1);
    RightClickCell(page_, 0, column);
    grid_->SelectRowRange(0, 1);
    // Must be set up before the trigger, which doesn't return until the modal dialog is closed.
    // modalSeen_ then proves that the dialog did appear.
    WhenModal(QStringLiteral("134"), [value](QDialog* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("1005"))->setText(value);
      dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    page_->findChild<QAction*>(QString::number(orvoini::kIdModify))->trigger();
    Settle();
    ASSERT_TRUE(modalSeen_);
  }

  CEditDialog* page_ = nullptr;
  common::CListCtrlEx* grid_ = nullptr;
};

TEST_F(StoredEditTest, AppendingInTheEditorKeepsTheBytesOfWhatTheCellHeld) {
  const std::string held[] = {kGan, kYu, kEr, kHair};
  for (int column = 1; column <= 4; ++column) {
    ClickCell(grid_, 0, column);
    ASSERT_TRUE(grid_->IsEditing());
    // Moves the cursor behind the existing text, so the 1 is appended and nothing is replaced.
    QTest::keyClick(grid_->EditBox(), Qt::Key_End);
    QTest::keyClicks(grid_->EditBox(), QStringLiteral("1"));
    QTest::keyClick(grid_->EditBox(), Qt::Key_Return);
    Settle();
    // Column 0 is the ID, hence column - 1. Column 1 held A4 7A 61 and must now hold A4 7A 61 31;
    // converting the shown text afresh would have stored 幹 in place of 干.
    EXPECT_EQ(StoredValue(page_, 0, column), held[column - 1] + "a1") << column;
  }
  Trigger(orvoini::kIdSave);
  EXPECT_NE(Unit().find("\r\nName = " + kGan + "a1\r\nWeapon = " + kYu + "a1\r\nHair = " + kEr +
                        "a1\r\nMen = " + kHair + "a1\r\n"),
            std::string::npos)
      << Unit();
}

TEST_F(StoredEditTest, ReplacingInTheMiddleConvertsOnlyTheReplacedCharacter) {
  ClickCell(grid_, 1, 1);
  ASSERT_EQ(grid_->EditBox()->text(), QStringLiteral("干x于"));
  TypeAndPress(grid_, QStringLiteral("干国于"), Qt::Key_Return);
  // 干 before and 于 after the change keep their bytes and only 国 is converted: A4 7A, B0 EA, A4 5F.
  EXPECT_EQ(StoredValue(page_, 1, 1), kGan + kGuo + kYu);
  EXPECT_EQ(CellText(page_, 1, 1), QStringLiteral("干国于"));
}

TEST_F(StoredEditTest, ModifyKeepsEachRowsBytesOfWhatItAlreadyShowed) {
  // Row 0 shows 干a and row 1 干x于: both keep their 干.
  Modify(1, QStringLiteral("干a1"));
  EXPECT_EQ(StoredValue(page_, 0, 1), kGan + "a1");
  // Row 1 shares only the leading 干 with the new text. That character keeps its bytes, and the
  // rest comes from what was typed.
  EXPECT_EQ(StoredValue(page_, 1, 1), kGan + "a1");
}

// Only the name is edited. The description, shown in the same dialog, must come back byte for
// byte, with its line break still stored as a backslash and an n.
TEST_F(StoredEditTest, StringDialogKeepsTheBytesOfTheTextsTheUserLeftAsShown) {
  CEditDialog* page = Open("Soldier.ini");
  RightClickCell(page, 0, 1);
  WhenModal(QStringLiteral("132"), [](QDialog* dialog) {
    auto* name = dialog->findChild<QPlainTextEdit*>(QStringLiteral("1005"));
    EXPECT_EQ(name->toPlainText(), QStringLiteral("干a"));
    name->setPlainText(QStringLiteral("干a1"));
    dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
  });
  page->findChild<QAction*>(QString::number(orvoini::kIdString))->trigger();
  Settle();
  ASSERT_TRUE(modalSeen_);
  EXPECT_EQ(App().TextTable().GetText(13001), kGan + "a1");
  EXPECT_EQ(App().TextTable().GetText(13501), kYu + "a\\n" + kEr + "b");
}

// 酶 has no Big5 form, neither itself nor a Traditional form of it.
TEST_F(StoredEditTest, TypingACharacterBig5LacksAsksAndNoKeepsTheCell) {
  const std::string original = Unit();
  common::MessageBox::QueueAnswer(Answer::No);
  ClickCell(grid_, 0, 1);
  TypeAndPress(grid_, QStringLiteral("干a酶"), Qt::Key_Return);
  const QStringList asked = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("酶"))) << asked[0].toStdString();
  EXPECT_EQ(StoredValue(page_, 0, 1), kGan + "a");
  EXPECT_EQ(CellText(page_, 0, 1), QStringLiteral("干a"));
  // Answering No leaves no trace: the page isn't even marked as modified, and a save leaves the
  // file as it was.
  EXPECT_EQ(page_->Modified(), 0);
  Trigger(orvoini::kIdSave);
  EXPECT_EQ(Unit(), original);

  common::MessageBox::QueueAnswer(Answer::Yes);
  ClickCell(grid_, 0, 1);
  TypeAndPress(grid_, QStringLiteral("干a酶"), Qt::Key_Return);
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1);
  // Yes replaces only 酶 with a question mark; the 干 before it still keeps its bytes.
  EXPECT_EQ(StoredValue(page_, 0, 1), kGan + "a?");
  Trigger(orvoini::kIdSave);
  EXPECT_NE(Unit().find("\r\nName = " + kGan + "a?\r\n"), std::string::npos) << Unit();
}

// The question covers the whole command, not each row, so one answer must settle both rows alike.
TEST_F(StoredEditTest, ModifyOnManyRowsAsksOnceAndNoKeepsEveryRow) {
  common::MessageBox::QueueAnswer(Answer::No);
  Modify(2, QStringLiteral("酶"));
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1);
  EXPECT_EQ(StoredValue(page_, 0, 2), kYu + "a");
  EXPECT_EQ(StoredValue(page_, 1, 2), kGan);

  common::MessageBox::QueueAnswer(Answer::Yes);
  Modify(2, QStringLiteral("酶"));
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1);
  EXPECT_EQ(StoredValue(page_, 0, 2), "?");
  EXPECT_EQ(StoredValue(page_, 1, 2), "?");
}

TEST_F(StoredEditTest, StringDialogAsksBeforeStoringACharacterBig5Lacks) {
  common::MessageBox::QueueAnswer(Answer::No);
  CEditDialog* page = Open("Soldier.ini");
  RightClickCell(page, 0, 1);
  WhenModal(QStringLiteral("132"), [](QDialog* dialog) {
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("1006"))->setPlainText(QStringLiteral("酶"));
    dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
  });
  // Read before the dialog runs, to compare with the text after the refusal.
  const std::string description = App().TextTable().GetText(13501);
  page->findChild<QAction*>(QString::number(orvoini::kIdString))->trigger();
  Settle();
  ASSERT_TRUE(modalSeen_);
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1);
  EXPECT_EQ(App().TextTable().GetText(13501), description);
  EXPECT_EQ(App().TextTableModified(), 0);
}

}  // namespace
}  // namespace orvoini_test
