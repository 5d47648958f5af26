/*
 * Drives the main window with simulated clicks and keys and checks that undo and redo restore
 * stored values, saved bytes, the modified mark and the menu texts. The fixture keeps the page
 * opened last and its grid, and the editing helpers act on those two, so OpenPage has to run
 * before any of them. A table of steps is saved, undone and redone against the bytes on disk,
 * while the other tests look at the state between steps. Steps on a page belong to that page,
 * steps on the text table are shared by the pages, and undo takes both back in the reverse of the
 * order they were made.
 */
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "OrvoGuiFixture.h"
#include "common/FindBar.h"
#include "common/MessageBox.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/TableModel.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini_test {
namespace {

using orvoini::CEditDialog;
using Answer = common::MessageBox::Answer;

// The helpers are public because the step functions in the StepCase table are plain lambdas
// outside the class and call them through a reference.
class UndoRedoTest : public OrvoGuiTest {
 public:
  void SetUp() override {
    OrvoGuiTest::SetUp();
    Start();
  }

  CEditDialog* OpenPage(const std::string& name) {
    page_ = Open(name);
    grid_ = GridOf(page_);
    return page_;
  }
  // A key pressed on the grid as a user does, after clicking a row's first column (which opens
  // no editor). The window system gives no window back its activation after a modal dialog
  // offscreen; the user's click would.
  void PressOnGrid(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    Frame().activateWindow();
    // A failed ASSERT_ returns from this helper only; the test that called it goes on with its
    // next statement.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ClickCell(grid_, 0, 0);
    // The key has to reach the grid itself. With a cell editor open or the focus elsewhere, the
    // test would not follow the way a user's key takes.
    EXPECT_FALSE(grid_->IsEditing());
    EXPECT_EQ(QApplication::focusWidget(), grid_);
    QTest::keyClick(grid_, key, modifiers);
    Settle();
  }
  void Undo() { PressOnGrid(Qt::Key_Z, Qt::ControlModifier); }
  void Redo() { PressOnGrid(Qt::Key_Y, Qt::ControlModifier); }

  void EditCell(int row, int column, const QString& text) {
    ClickCell(grid_, row, column);
    TypeAndPress(grid_, text, Qt::Key_Return);
  }
  // 修改 of `column` on the selected `rows` through dialog 134.
  void ModifyRows(const QList<int>& rows, int column, const QString& value) {
    // `rows` must not be empty and must be in the order SelectedRows() reports, since the two
    // lists are compared below. The plain click starts a new selection and each Ctrl+click adds a
    // row, so {0, 2} leaves row 1 out. The check comes after the right click because that click
    // must not reduce the selection to its own row.
    ClickCell(grid_, rows.front(), 0);
    for (int row : rows.mid(1)) ClickCell(grid_, row, 0, Qt::ControlModifier);
    RightClickCell(page_, rows.front(), column);
    ASSERT_EQ(grid_->SelectedRows(), rows);
    // The handler is set up before the action is triggered, as the dialog opens during the trigger
    // and has to be filled in and accepted from there.
    WhenModal(QStringLiteral("134"), [&](QDialog* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("1005"))->setText(value);
      dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    page_->findChild<QAction*>(QString::number(orvoini::kIdModify))->trigger();
    Settle();
    // Without this check a dialog that never opened would pass for an edit without effect.
    ASSERT_TRUE(modalSeen_);
  }
  // STRING of a row through dialog 132.
  void EditTexts(int row, const QString& name, const QString& description) {
    // No left click comes first, so the right click alone has to pick the row the action works on.
    RightClickCell(page_, row, 1);
    WhenModal(QStringLiteral("132"), [&](QDialog* dialog) {
      dialog->findChild<QPlainTextEdit*>(QStringLiteral("1005"))->setPlainText(name);
      dialog->findChild<QPlainTextEdit*>(QStringLiteral("1006"))->setPlainText(description);
      dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    page_->findChild<QAction*>(QString::number(orvoini::kIdString))->trigger();
    Settle();
    ASSERT_TRUE(modalSeen_);
  }
  void PasteBlock(int row, int column, const QString& block) { PasteAt(grid_, row, column, block); }
  // Both ends are included: CutRows(0, 1) cuts two rows.
  void CutRows(int first, int last) {
    MakeCurrent(grid_, first, 0);
    grid_->SelectRowRange(first, last);
    QTest::keyClick(grid_, Qt::Key_X, Qt::ControlModifier);
    Settle();
  }
  // Ctrl+H, the query and its replacement typed, 全部替换 clicked.
  void ReplaceAll(const QString& query, const QString& replacement) {
    MakeCurrent(grid_, 0, 0);
    QTest::keyClick(grid_, Qt::Key_H, Qt::ControlModifier);
    // Looked up only after the key, and asserted, because the calls below go through the pointer.
    auto* bar = Frame().findChild<common::FindBar*>(QStringLiteral("findBar"));
    ASSERT_NE(bar, nullptr);
    bar->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(query);
    bar->findChild<QLineEdit*>(QStringLiteral("replaceText"))->setText(replacement);
    QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("replaceAll")), Qt::LeftButton);
    Settle();
  }
  // Saves the page and, when asked, the text table.
  void SaveAll(bool textsModified) {
    // Queued before the save, because the message comes up while the save runs.
    if (textsModified) common::MessageBox::QueueAnswer(Answer::Ok);
    Trigger(orvoini::kIdSave);
    // Takes away the texts shown so far, so that a later comparison sees only its own.
    common::MessageBox::TakeShownTexts();
  }
  std::string Bytes(const std::string& file) { return testsupport::ReadBytes(dir_.File(file)); }

  // Both are null until OpenPage, and opening a second page points them at that one; keys and
  // edits then go to the new page.
  CEditDialog* page_ = nullptr;
  common::CListCtrlEx* grid_ = nullptr;
};

// One row of the step table. `what` becomes the end of the test's name, so it must be unique and
// made of letters, digits or underscores. `page` is the page opened and `file` the one compared;
// they differ for a text table step, which is made on Soldier.ini but saved to TermText.ini. The
// step takes the fixture as an argument because the table is built before any fixture exists.
struct StepCase {
  const char* what;
  std::string page;
  std::string file;  // the file the step changes
  bool texts;        // a text table step
  std::function<void(UndoRedoTest&)> step;
};

// UndoRedoTest already brings in the test base class, so only the parameter interface is added
// here; TestWithParam would bring in a second one.
class UndoRedoStepTest : public UndoRedoTest, public ::testing::WithParamInterface<StepCase> {};

// Each step is saved, undone and saved again, then redone and saved: the file holds the bytes
// before the step, then those after it, each time exactly.
TEST_P(UndoRedoStepTest, SavedBytesAfterUndoAreThoseBeforeTheStep) {
  const StepCase& c = GetParam();
  // The fixture starts in the writer's own form (a space after every "="), so that the bytes
  // compared differ only by what the step did.
  std::string city = Bytes("City.ini");
  // The text searched for is 12 characters long, with \r and \n counting as one each, and only its
  // first occurrence changes. This has to happen before OpenPage, or the page would hold the old
  // form.
  city.replace(city.find("Garrison =\r\n"), 12, "Garrison = \r\n");
  dir_.Write("City.ini", city);
  OpenPage(c.page);
  const std::string before = Bytes(c.file);
  // For a text table step this is a different file from `before`, and shows that the step and its
  // undo left the page's own file alone.
  const std::string pageBefore = Bytes(c.page);
  c.step(*this);
  SaveAll(c.texts);
  const std::string after = Bytes(c.file);
  // If the step changed nothing, the comparisons below would hold without undo or redo doing any
  // work.
  ASSERT_NE(after, before);

  // The step has been saved by now, so this also requires that a save keeps the history.
  Undo();
  SaveAll(c.texts);
  EXPECT_EQ(Bytes(c.file), before);
  EXPECT_EQ(Bytes(c.page), pageBefore);

  Redo();
  SaveAll(c.texts);
  EXPECT_EQ(Bytes(c.file), after);
}

// Each step, however many cells it touches, must be a single entry in the history, because the
// test presses undo once and redo once.
INSTANTIATE_TEST_SUITE_P(
    Steps, UndoRedoStepTest,
    ::testing::Values(StepCase{"NumberCell", "City.ini", "City.ini", false,
                               [](UndoRedoTest& t) { t.EditCell(0, 3, QStringLiteral("008")); }},
                      // Only the typed character is converted; the others keep their Big5 bytes.
                      StepCase{"TextCell", "City.ini", "City.ini", false,
                               [](UndoRedoTest& t) { t.EditCell(0, 1, QStringLiteral("东湖港")); }},
                      StepCase{"CategoryCell", "City.ini", "City.ini", false,
                               [](UndoRedoTest& t) { t.EditCell(1, 2, QStringLiteral("2")); }},
                      StepCase{"ModifyTwoRows", "City.ini", "City.ini", false,
                               [](UndoRedoTest& t) {
                                 // Rows 0 and 2 are not neighbours, so row 1 between them must
                                 // keep its bytes.
                                 t.ModifyRows({0, 2}, 4, QStringLiteral("3.5"));
                               }},
                      StepCase{"StringBothTexts", "Soldier.ini", "TermText.ini", true,
                               [](UndoRedoTest& t) {
                                 t.EditTexts(0, QStringLiteral("长枪"),
                                             QStringLiteral("第一行\n第二行"));
                               }},
                      // A LibreOffice Calc block: every kind of column, a name for an id.
                      StepCase{"PasteBlock", "City.ini", "City.ini", false,
                               [](UndoRedoTest& t) {
                                 // Two lines of four fields pasted at row 1, column 1 fill rows 1
                                 // and 2, columns 1 to 4. In the second line the outer quotes
                                 // enclose the field and each doubled quote inside stands for one,
                                 // which gives 东"湖".
                                 t.PasteBlock(1, 1,
                                              QStringLiteral("南港\t轻骑兵\t250\t1.5\r\n"
                                                             "\"东\"\"湖\"\"\"\t1\t300\t2\r\n"));
                               }},
                      StepCase{"CutTwoRows", "City.ini", "City.ini", false,
                               [](UndoRedoTest& t) { t.CutRows(0, 1); }},
                      StepCase{"ReplaceEverywhere", "City.ini", "City.ini", false,
                               [](UndoRedoTest& t) {
                                 // Hits every 0 on the page, so a cell of 100 becomes 199; one
                                 // undo has to bring all of them back.
                                 t.ReplaceAll(QStringLiteral("0"), QStringLiteral("9"));
                               }},
                      // Undo takes the added entry out again rather than leaving it empty.
                      StepCase{"StringAddingAnEntry", "Soldier.ini", "TermText.ini", true,
                               [](UndoRedoTest& t) {
                                 t.EditTexts(1, QStringLiteral("轻骑兵"), QStringLiteral("第一行"));
                               }}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.what); });

TEST_F(UndoRedoTest, EveryUndoAndRedoKeyActsAsAUserExpects) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string gold;  // stored after the key, starting from an edit of 100 to 5
  };
  const Case cases[] = {
      {Qt::Key_Z, Qt::ControlModifier, "100"},
      {Qt::Key_Backspace, Qt::AltModifier, "100"},
  };
  const Case redoCases[] = {
      {Qt::Key_Y, Qt::ControlModifier, "5"},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "5"},
  };
  OpenPage("City.ini");
  EditCell(0, 3, QStringLiteral("5"));
  // Each pass ends where it began: the edit left 5, undo gives 100 and redo gives 5 again. That is
  // why every undo key can be paired with every redo key after a single edit.
  for (const Case& undo : cases) {
    for (const Case& redo : redoCases) {
      SCOPED_TRACE(QKeySequence(undo.key | undo.modifiers).toString().toStdString() + " then " +
                   QKeySequence(redo.key | redo.modifiers).toString().toStdString());
      PressOnGrid(undo.key, undo.modifiers);
      // The stored value and the text in the cell are checked apart, since an undo could restore
      // the data without refreshing the grid.
      EXPECT_EQ(StoredValue(page_, 0, 3), undo.gold);
      EXPECT_EQ(CellText(page_, 0, 3), QString::fromStdString(undo.gold));
      PressOnGrid(redo.key, redo.modifiers);
      EXPECT_EQ(StoredValue(page_, 0, 3), redo.gold);
      EXPECT_EQ(CellText(page_, 0, 3), QString::fromStdString(redo.gold));
    }
  }
}

TEST_F(UndoRedoTest, TheModifiedMarkFollowsTheSavedState) {
  OpenPage("City.ini");
  const int tab = View().Tabs()->currentIndex();
  // The mark shows in several places that must agree: the page's own flag, the end of the tab
  // text, the window title and whether saving is enabled.
  const auto expectMark = [&](bool modified, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(page_->Modified() != 0, modified);
    EXPECT_EQ(View().Tabs()->tabText(tab).endsWith(QStringLiteral(" *")), modified);
    EXPECT_EQ(Frame().windowTitle().contains(QStringLiteral(" * - ")), modified);
    EXPECT_EQ(Action(orvoini::kIdSave)->isEnabled(), modified);
  };
  EditCell(0, 3, QStringLiteral("5"));
  EditCell(1, 3, QStringLiteral("6"));
  expectMark(true, "two edits");
  Undo();
  expectMark(true, "one edit undone");
  Undo();
  expectMark(false, "back to the file as opened");

  // Redoes only the first edit, so the save falls in the middle of the history, with the edit of
  // row 1 still waiting to be redone. Undo then moves away from the saved state and redo moves
  // back to it.
  Redo();
  Trigger(orvoini::kIdSave);
  expectMark(false, "saved after one edit");
  Undo();
  expectMark(true, "undone past the save");
  Redo();
  expectMark(false, "redone to the saved state");

  // Undoing past the save and making another change leaves no way back to the saved state.
  Undo();
  // The new edit discards the redo steps, and the saved state was one of them. After the next undo
  // row 0 reads 100 while the file holds 5, so the page counts as modified although no step is
  // left to undo.
  EditCell(2, 3, QStringLiteral("7"));
  Undo();
  expectMark(true, "the saved state was dropped");
  // The answer must be waiting before Close, which asks about the modified page.
  common::MessageBox::QueueAnswer(Answer::Discard);
  View().SetCurrentIndex(tab);
  View().Close();
  EXPECT_EQ(common::MessageBox::TakeShownTexts(),
            QStringList{QStringLiteral("“城市”已被修改，是否保存？")});
}

TEST_F(UndoRedoTest, TheTextTableMarkFollowsItsSavedStateAndAsksOnlyWhenModified) {
  OpenPage("Soldier.ini");
  EditTexts(0, QStringLiteral("长枪"), QStringLiteral("擅长近战\n防御较高"));
  EXPECT_EQ(App().TextTableModified(), 1);
  EXPECT_TRUE(Action(orvoini::kIdSave)->isEnabled());
  Undo();
  EXPECT_EQ(App().TextTableModified(), 0);
  EXPECT_FALSE(Action(orvoini::kIdSave)->isEnabled());
  // With the step undone there is nothing to lose, so this must return true without a question;
  // the empty list below proves that none was shown.
  EXPECT_TRUE(View().ConfirmDiscardAll());
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());

  Redo();
  EXPECT_EQ(App().TextTableModified(), 1);
  // Only the text table is modified, not the page, so one question is expected and one answer is
  // enough.
  common::MessageBox::QueueAnswer(Answer::Discard);
  EXPECT_TRUE(View().ConfirmDiscardAll());
  EXPECT_EQ(common::MessageBox::TakeShownTexts(),
            QStringList{QStringLiteral("TermText被修改是否保存")});
}

TEST_F(UndoRedoTest, MenusNameTheStepAndUndoTakesBackWhatWasDoneLast) {
  OpenPage("Soldier.ini");
  QAction* undo = Action(orvoini::kIdUndo);
  QAction* redo = Action(orvoini::kIdRedo);
  struct Shown {
    bool undoEnabled;
    QString undoText;
    bool redoEnabled;
    QString redoText;
  };
  // The label names the step next in line: the column for a single cell, the number of rows for a
  // change to several, and a fixed phrase for the texts. With no step left the bare label returns
  // and the action is disabled.
  const auto expectShown = [&](const Shown& shown, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(undo->isEnabled(), shown.undoEnabled);
    EXPECT_EQ(undo->text(), shown.undoText);
    EXPECT_EQ(redo->isEnabled(), shown.redoEnabled);
    EXPECT_EQ(redo->text(), shown.redoText);
  };
  expectShown({false, QStringLiteral("撤消(&U)"), false, QStringLiteral("重做(&R)")}, "nothing");

  EditCell(0, 2, QStringLiteral("55"));
  ModifyRows({0, 1}, 2, QStringLiteral("70"));
  // The name is typed as Simplified 骑兵 but stored as the Big5 bytes of Traditional 騎兵, which the
  // check after the last redo compares.
  EditTexts(1, QStringLiteral("骑兵"), QString());
  expectShown({true, QStringLiteral("撤消 修改 名称和说明(&U)"), false, QStringLiteral("重做(&R)")},
              "three steps, the text table's last");

  Undo();
  EXPECT_EQ(App().TextTable().GetText(13002), bytes::kLightHorseBig5);
  // The page's step is older than the text step, so the first undo must not touch it.
  EXPECT_EQ(StoredValue(page_, 1, 2), "70");
  expectShown({true, QStringLiteral("撤消 修改 2 行(&U)"), true,
               QStringLiteral("重做 修改 名称和说明(&R)")},
              "the text step undone");

  Undo();
  // The rows held different values before they were both set to 70: 55 from the first edit and 60
  // from the file. Undo must restore each row's own value.
  EXPECT_EQ(StoredValue(page_, 0, 2), "55");
  EXPECT_EQ(StoredValue(page_, 1, 2), "60");
  expectShown(
      {true, QStringLiteral("撤消 编辑 Attack(&U)"), true, QStringLiteral("重做 修改 2 行(&R)")},
      "修改 undone");

  Redo();
  EXPECT_EQ(StoredValue(page_, 1, 2), "70");
  expectShown({true, QStringLiteral("撤消 修改 2 行(&U)"), true,
               QStringLiteral("重做 修改 名称和说明(&R)")},
              "修改 redone, the text step still to redo");
  Redo();
  EXPECT_EQ(App().TextTable().GetText(13002), "\xC3\x4D\xA7\x4C");  // 騎兵

  // Another page has a history of its own; the text table's steps are shared.
  OpenPage("City.ini");
  expectShown({true, QStringLiteral("撤消 修改 名称和说明(&U)"), false, QStringLiteral("重做(&R)")},
              "another page");
  Undo();
  expectShown({false, QStringLiteral("撤消(&U)"), true, QStringLiteral("重做 修改 名称和说明(&R)")},
              "another page, the text step undone");
  EXPECT_EQ(undo->toolTip(), QStringLiteral("撤消"));
}

TEST_F(UndoRedoTest, EditsThatChangeNoByteAreNoSteps) {
  OpenPage("City.ini");
  EditCell(0, 3, QStringLiteral("100"));
  // Row 0 holds 100, and 0100 is the same number in other characters. It must leave the stored
  // bytes alone and so make no step.
  EditCell(0, 3, QStringLiteral("0100"));
  // The dialog has to drop an unchanged value just as the cell editor does.
  ModifyRows({1}, 3, QStringLiteral("200"));
  EXPECT_FALSE(Action(orvoini::kIdUndo)->isEnabled());
  EXPECT_EQ(page_->Modified(), 0);
}

TEST_F(UndoRedoTest, UndoAndRedoAreOnTheToolbarWithIcons) {
  auto* toolbar = Frame().findChild<QToolBar*>(QStringLiteral("128"));
  ASSERT_NE(toolbar, nullptr);
  for (int id : {orvoini::kIdUndo, orvoini::kIdRedo}) {
    QAction* action = Action(id);
    // Compares pointers: the toolbar must hold the same action as the menu, so that both are
    // enabled and disabled together.
    ASSERT_TRUE(toolbar->actions().contains(action)) << id;
    EXPECT_FALSE(action->icon().isNull()) << id;
    EXPECT_FALSE(action->statusTip().isEmpty()) << id;
  }
  EXPECT_EQ(Action(orvoini::kIdRedo)->statusTip(), QStringLiteral("重做上次撤消的操作"));
}

TEST_F(UndoRedoTest, TheModelPassesTheItemModelTesterThroughEditsAndUndo) {
  OpenPage("City.ini");
  // In this mode the tester ends the process at the first breach of the model rules, so no result
  // needs checking here.
  QAbstractItemModelTester tester(page_->Model(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  int changed = 0;
  QObject::connect(page_->Model(), &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& first, const QModelIndex& last) {
                     // Each signal must cover exactly one cell, which makes the counts below equal
                     // to the number of cells changed.
                     EXPECT_EQ(first, last);
                     ++changed;
                   });
  EXPECT_TRUE(page_->Model()->setData(page_->Model()->index(0, 3), QStringLiteral("9")));
  EXPECT_FALSE(
      page_->Model()->setData(page_->Model()->index(0, 3), QStringLiteral("9"), Qt::DisplayRole));
  // A refused call must send no signal either; the count below would show it.
  EXPECT_FALSE(page_->Model()->setData(QModelIndex(), QStringLiteral("9")));
  ModifyRows({0, 1, 2}, 3, QStringLiteral("1"));
  // One cell set directly and three through the dialog make 4.
  EXPECT_EQ(changed, 4);
  Undo();
  Undo();
  // The first undo restores three cells and the second one cell, so 4 more signals make 8. The
  // direct setData call was thus a step of its own.
  EXPECT_EQ(changed, 8);
  EXPECT_EQ(StoredValue(page_, 0, 3), "100");
}

}  // namespace
}  // namespace orvoini_test
