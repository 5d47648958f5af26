/*
 * Runs the main window over a temporary folder and checks what saving, closing, quitting,
 * exporting and switching the text table do with unsaved work. Answers for message boxes and file
 * pickers are queued before the command is triggered and are used up in queue order, so they must
 * stand in the order the questions come. Afterwards a test compares the texts shown, the bytes on
 * disk and the modified flags of the page and the text table, which are kept apart. One fixture
 * opens City.ini; the others derive from it to leave the in-place editor open or to repeat a save
 * once per answer.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <filesystem>

#include "OrvoGuiFixture.h"
#include "common/FileDialog.h"
#include "common/GbkText.h"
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

using Answer = common::MessageBox::Answer;
using orvoini::CEditDialog;

class SaveTest : public OrvoGuiTest {
 protected:
  void SetUp() override {
    OrvoGuiTest::SetUp();
    Start();
    page_ = Open("City.ini");
    grid_ = GridOf(page_);
  }
  // Return commits the edit, so the page already counts as modified when this returns. Column 3 is
  // Gold in City.ini, after ID, Name and Garrison.
  void EditGold(const QString& value) {
    ClickCell(grid_, 0, 3);
    TypeAndPress(grid_, value, Qt::Key_Return);
  }
  // Changes text 13001 in memory only: the text table becomes modified while TermText.ini keeps
  // its old bytes. Row 0's Garrison cell shows this text, so tests can see the change through
  // column 2.
  void EditText() { App().SetTexts({{13001, "X"}}, QStringLiteral("X")); }
  std::string City() { return testsupport::ReadBytes(dir_.File("City.ini")); }

  // Both pointers belong to the page opened last by the test. A test that closes that tab must
  // fetch them again before it edits.
  CEditDialog* page_ = nullptr;
  common::CListCtrlEx* grid_ = nullptr;
};

// Gold is a number column, so the typed 007 is stored as 7. Comparing the whole file also proves
// that the records nobody edited keep their Big5 names, their empty Garrison and the blank line
// after each record.
TEST_F(SaveTest, SaveWritesTheEditedPageWhole) {
  EditGold(QStringLiteral("007"));
  Trigger(orvoini::kIdSave);
  EXPECT_EQ(City(), "[City]\r\nID = 1\r\nName = " + bytes::kEastLakeBig5 +
                        "\r\nGarrison = 1\r\nGold = 7\r\nRate = 0.5\r\n\r\n"
                        "[City]\r\nID = 2\r\nName = " +
                        bytes::kWestHillBig5 +
                        "\r\nGarrison = 0\r\nGold = 200\r\nRate = 1.25\r\n\r\n"
                        "[City]\r\nID = 3\r\nName = " +
                        bytes::kLongBig5 + "\r\nGarrison = \r\nGold = 300\r\nRate = 2\r\n\r\n");
  EXPECT_EQ(page_->Modified(), 0);
  EXPECT_FALSE(Action(orvoini::kIdSave)->isEnabled());
  // The texts were not edited, so saving a page alone must not ask about the text table.
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
}

// Cancel here refuses only the text table. The page is written all the same, and Save stays
// enabled because the texts are still unsaved.
TEST_F(SaveTest, CancellingTheTextTableQuestionStillSavesThePage) {
  EditGold(QStringLiteral("8"));
  EditText();
  const std::string textTable = testsupport::ReadBytes(dir_.File("TermText.ini"));
  common::MessageBox::QueueAnswer(Answer::Cancel);
  Trigger(orvoini::kIdSave);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(),
            QStringList{QStringLiteral("TermText被修改是否保存")});
  EXPECT_NE(City().find("Gold = 8\r\n"), std::string::npos);
  EXPECT_EQ(testsupport::ReadBytes(dir_.File("TermText.ini")), textTable);
  EXPECT_EQ(App().TextTableModified(), 1);
  EXPECT_TRUE(Action(orvoini::kIdSave)->isEnabled());
}

// The question about the texts comes first, then the text table's error, then the page's error,
// which gives the three messages and their indexes. One file's failure must not stop the attempt
// on the other, and neither modified flag may be cleared.
TEST_F(SaveTest, AFailedSaveShowsTheErrorAndKeepsEverythingModified) {
  EditGold(QStringLiteral("9"));
  EditText();
  std::filesystem::remove(dir_.File("City.ini"));
  // A folder under the file's name makes the write fail whatever rights the test runs with, which
  // a read-only file would not do for root.
  std::filesystem::create_directory(dir_.File("City.ini"));
  std::filesystem::remove(dir_.File("TermText.ini"));
  std::filesystem::create_directory(dir_.File("TermText.ini"));
  common::MessageBox::QueueAnswer(Answer::Ok);
  Trigger(orvoini::kIdSave);
  const QStringList shown = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown[1].contains(QStringLiteral("TermText.ini"))) << shown[1].toStdString();
  EXPECT_TRUE(shown[2].contains(QStringLiteral("City.ini"))) << shown[2].toStdString();
  EXPECT_EQ(page_->Modified(), 1);
  EXPECT_EQ(App().TextTableModified(), 1);
  EXPECT_TRUE(Action(orvoini::kIdSave)->isEnabled());

  // Only City.ini becomes writable again. TermText.ini is still a folder, so the question about
  // the texts is answered with Cancel and the page alone is saved.
  std::filesystem::remove(dir_.File("City.ini"));
  common::MessageBox::QueueAnswer(Answer::Cancel);
  Trigger(orvoini::kIdSave);
  EXPECT_NE(City().find("Gold = 9\r\n"), std::string::npos);
  EXPECT_EQ(page_->Modified(), 0);
}

TEST_F(SaveTest, ClosingAModifiedTabAsksFirstAndDoesWhatTheAnswerSays) {
  EditGold(QStringLiteral("11"));
  const std::string original = City();
  // Close acts on the view's current index, so the first tab is set as its target each time.
  const auto closeTab = [this] {
    View().SetCurrentIndex(0);
    View().Close();
    Settle();
  };
  common::MessageBox::QueueAnswer(Answer::Cancel);
  closeTab();
  EXPECT_EQ(View().PageCount(), 1);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(),
            QStringList{QStringLiteral("“城市”已被修改，是否保存？")});

  // Cancel kept both the tab and the edit, so the same 11 is still there to be saved now.
  common::MessageBox::QueueAnswer(Answer::Save);
  closeTab();
  EXPECT_EQ(View().PageCount(), 0);
  EXPECT_NE(City().find("Gold = 11\r\n"), std::string::npos);

  page_ = Open("City.ini");
  grid_ = GridOf(page_);
  EditGold(QStringLiteral("12"));
  common::MessageBox::QueueAnswer(Answer::Discard);
  closeTab();
  EXPECT_EQ(View().PageCount(), 0);
  // The 11 written by the earlier Save answer is still in the file; the discarded 12 never reached
  // it.
  EXPECT_NE(City().find("Gold = 11\r\n"), std::string::npos);
  (void)original;
}

// Quitting asks about the page and the texts one after the other, and a Cancel at either question
// keeps the window open.
TEST_F(SaveTest, QuittingWithUnsavedPagesOrTextsAsks) {
  EditGold(QStringLiteral("13"));
  EditText();
  common::MessageBox::QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(Frame().close());
  EXPECT_TRUE(Frame().isVisible());

  // Discard for the page followed by Cancel for the texts must not lose the page's edit: the third
  // attempt below still writes 13.
  common::MessageBox::QueueAnswer(Answer::Discard);
  common::MessageBox::QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(Frame().close());
  // The texts shown pile up over both attempts: one question in the first, two in the second.
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 3);

  common::MessageBox::QueueAnswer(Answer::Save);
  common::MessageBox::QueueAnswer(Answer::Save);
  EXPECT_TRUE(Frame().close());
  EXPECT_NE(City().find("Gold = 13\r\n"), std::string::npos);
  EXPECT_NE(testsupport::ReadBytes(dir_.File("TermText.ini")).find("String = 13001,X\r\n"),
            std::string::npos);
}

TEST_F(SaveTest, ChoosingAnotherTextTableWithUnsavedTextsAsksFirst) {
  EditText();
  const std::string other = dir_.Write("Other.ini", "[STRING]\r\nString = 13001,Q\r\n");
  // Cancel ends the command before a file is picked, so no file answer is queued for this round.
  common::MessageBox::QueueAnswer(Answer::Cancel);
  Trigger(orvoini::kIdChooseTextTable);
  EXPECT_EQ(App().TextTable().GetText(13001), "X");

  common::MessageBox::QueueAnswer(Answer::Discard);
  common::FileDialog::QueueAnswer(common::PathToQString(other));
  Trigger(orvoini::kIdChooseTextTable);
  EXPECT_EQ(App().TextTable().GetText(13001), "Q");
  EXPECT_EQ(App().TextTableModified(), 0);
  // The open page is redrawn from the new table, and the chosen path is also written to the
  // settings.
  EXPECT_EQ(CellText(page_, 0, 2), QStringLiteral("Q"));
  EXPECT_EQ(Setting("OrvoEdit", "TermText"), other);
}

TEST_F(SaveTest, ARejectedTextTableIsReportedAndTheOldOneStays) {
  // A second section header follows that differs from the first only in case. Other.ini in the
  // test above, with its single header, is accepted.
  const std::string bad = dir_.Write("Bad.ini", "[STRING]\r\nString = 1,a\r\n[string]\r\n");
  common::FileDialog::QueueAnswer(common::PathToQString(bad));
  Trigger(orvoini::kIdChooseTextTable);
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1);
  EXPECT_TRUE(App().TextTableLoaded());
  EXPECT_EQ(CellText(page_, 0, 2), QStringLiteral("长枪兵"));
  EXPECT_EQ(Setting("OrvoEdit", "TermText"), dir_.File("TermText.ini"));
}

}  // namespace
}  // namespace orvoini_test

namespace orvoini_test {
namespace {

// The in-place editor still open with a typed value when a command comes.
class EditInProgressTest : public SaveTest {
 protected:
  // Opens the editor on row 0's Gold and types `value` without leaving it.
  void TypeGold(const QString& value) {
    ClickCell(grid_, 0, 3);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(grid_->IsEditing());
    // With the old value selected, the typed keys replace it instead of being added to it.
    grid_->EditBox()->selectAll();
    QTest::keyClicks(grid_->EditBox(), value);
    Settle();
  }
  // Checks both halves of a commit: the editor is gone and the page holds the typed value.
  void ExpectStored(const std::string& gold) {
    EXPECT_FALSE(grid_->IsEditing());
    EXPECT_EQ(StoredValue(page_, 0, 3), gold);
  }
  static QString Question() { return QStringLiteral("“城市”已被修改，是否保存？"); }
};

TEST_F(EditInProgressTest, SaveByKeyOrToolbarWritesTheValueStillInTheEditor) {
  ClickCell(grid_, 0, 3);
  // Opening the editor changes nothing yet, so Save stays disabled until a key is typed.
  EXPECT_FALSE(Action(orvoini::kIdSave)->isEnabled());
  TypeGold(QStringLiteral("77"));
  EXPECT_TRUE(Action(orvoini::kIdSave)->isEnabled());
  // The key goes to the editor itself, so this also proves that the shortcut works while the
  // editor has the focus.
  QTest::keyClick(grid_->EditBox(), Qt::Key_S, Qt::ControlModifier);
  Settle();
  ExpectStored("77");
  EXPECT_NE(City().find("Gold = 77\r\n"), std::string::npos);
  EXPECT_EQ(page_->Modified(), 0);
  EXPECT_FALSE(Action(orvoini::kIdSave)->isEnabled());

  TypeGold(QStringLiteral("78"));
  auto* toolbar = Frame().findChild<QToolBar*>(QStringLiteral("128"));
  ASSERT_NE(toolbar, nullptr);
  QTest::mouseClick(toolbar->widgetForAction(Action(orvoini::kIdSave)), Qt::LeftButton);
  Settle();
  ExpectStored("78");
  EXPECT_NE(City().find("Gold = 78\r\n"), std::string::npos);

  // Escape drops 79. The cell falls back to the saved 78, and with nothing left to save the
  // command is disabled again.
  TypeGold(QStringLiteral("79"));
  QTest::keyClick(grid_->EditBox(), Qt::Key_Escape);
  Settle();
  ExpectStored("78");
  EXPECT_FALSE(Action(orvoini::kIdSave)->isEnabled());
}

TEST_F(EditInProgressTest, ExportClosingATabChoosingATextTableAndQuittingKeepTheTypedValue) {
  TypeGold(QStringLiteral("55"));
  testsupport::TempDir out;
  // Export writes into the current directory, which belongs to the whole process. It is pointed at
  // a temporary folder and restored at once, before that folder goes away.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(out.path());
  Trigger(orvoini::kIdExport);
  std::filesystem::current_path(previous);
  ExpectStored("55");
  // Gold is neither the first nor the last column, so its value stands between two tabs.
  EXPECT_NE(testsupport::ReadBytes(out.File("城市.txt")).find("\t55\t"), std::string::npos);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(), QStringList{QStringLiteral("导出完成")});

  TypeGold(QStringLiteral("56"));
  // The typed value is stored before the question is asked, so even Cancel leaves 56 in the cell.
  common::MessageBox::QueueAnswer(Answer::Cancel);
  View().SetCurrentIndex(0);
  View().Close();
  Settle();
  ExpectStored("56");
  EXPECT_EQ(View().PageCount(), 1);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(), QStringList{Question()});

  TypeGold(QStringLiteral("57"));
  // No file is queued for the picker and the texts are unmodified; the command must still store
  // the typed value.
  Trigger(orvoini::kIdChooseTextTable);
  ExpectStored("57");

  TypeGold(QStringLiteral("58"));
  common::MessageBox::QueueAnswer(Answer::Cancel);
  Trigger(orvoini::kIdExit);
  EXPECT_TRUE(Frame().isVisible());
  ExpectStored("58");
  EXPECT_EQ(common::MessageBox::TakeShownTexts(), QStringList{Question()});
}

}  // namespace
}  // namespace orvoini_test

namespace orvoini_test {
namespace {

struct DiskChangeCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* what;
  Answer answer;
  bool writesEdit;   // the file then holds the page's edit
  bool stillEdited;  // the page keeps its edit
};

class DiskChangeTest : public SaveTest, public ::testing::WithParamInterface<DiskChangeCase> {};

// Another program rewrote the data file after it was read: saving asks before writing over it,
// and does what the answer says.
TEST_P(DiskChangeTest, SavingOverAFileChangedByAnotherProgramAsksFirst) {
  const DiskChangeCase& c = GetParam();
  const std::string theirs = "[City]\r\nID = 9\r\nName = x\r\nGarrison = 0\r\nGold = 999\r\n";
  EditGold(QStringLiteral("5"));
  // Written after the page was read and edited, so the file on disk no longer matches what the
  // page came from.
  dir_.Write("City.ini", theirs);
  // Empties the list of shown texts so that the count below covers this save alone.
  common::MessageBox::TakeShownTexts();

  common::MessageBox::QueueAnswer(c.answer);
  Trigger(orvoini::kIdSave);
  Settle();
  const QStringList asked = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(QStringLiteral("“城市”在读入之后已被其他程序改动或替换。")));
  EXPECT_EQ(City().find("Gold = 5\r\n") != std::string::npos, c.writesEdit);
  if (!c.writesEdit) {
    EXPECT_EQ(City(), theirs);
  }
  // The page is fetched again rather than taken from page_, so the checks don't depend on that
  // pointer outliving a reload.
  CEditDialog* shown = View().ShownPage();
  EXPECT_EQ(shown->Modified() != 0, c.stillEdited);
  EXPECT_EQ(StoredValue(shown, 0, 3), c.answer == Answer::Reload ? "999" : "5");
  // Reading the file again drops the history of the page's edits; a save keeps it.
  EXPECT_EQ(Action(orvoini::kIdUndo)->isEnabled(), c.answer != Answer::Reload);
  // After Cancel the edit and the other program's file are still at odds, so the check for a quiet
  // second save doesn't apply.
  if (c.answer == Answer::Cancel) return;

  // Once written or read again, the next save asks nothing.
  ClickCell(GridOf(shown), 0, 3);
  // 6 differs from both 5 and 999, so it is a real change after Overwrite as well as after Reload.
  TypeAndPress(GridOf(shown), QStringLiteral("6"), Qt::Key_Return);
  Trigger(orvoini::kIdSave);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(), QStringList());
  EXPECT_NE(City().find("Gold = 6\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Answers, DiskChangeTest,
                         ::testing::Values(DiskChangeCase{"Overwrite", Answer::Overwrite, true,
                                                          false},
                                           DiskChangeCase{"Reload", Answer::Reload, false, false},
                                           DiskChangeCase{"Cancel", Answer::Cancel, false, true}),
                         [](const ::testing::TestParamInfo<DiskChangeCase>& info) {
                           // Gives names that end in /Overwrite, /Reload and /Cancel instead of
                           // /0, /1 and /2.
                           return std::string(info.param.what);
                         });

// The text table's file rewritten by another program: saving the texts asks the same question.
TEST_F(SaveTest, SavingTextsOverATextTableChangedByAnotherProgramAsksFirst) {
  // Cancel goes first because it leaves the texts modified and the file still foreign. Reload then
  // takes in Y, which makes the X set after the loop a change again.
  for (const Answer answer : {Answer::Cancel, Answer::Reload}) {
    EditText();
    const std::string theirs = "[STRING]\r\nString = 13001,Y\r\n";
    dir_.Write("TermText.ini", theirs);
    common::MessageBox::TakeShownTexts();
    common::MessageBox::QueueAnswer(Answer::Ok);  // save the modified texts
    common::MessageBox::QueueAnswer(answer);
    Trigger(orvoini::kIdSave);
    const QStringList asked = common::MessageBox::TakeShownTexts();
    // First the usual question whether to save the texts, then the one about the changed file.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(
        asked[1].startsWith(QStringLiteral("“TermText.ini”在读入之后已被其他程序改动或替换。")));
    EXPECT_EQ(testsupport::ReadBytes(dir_.File("TermText.ini")), theirs);
    EXPECT_EQ(App().TextTableModified() != 0, answer == Answer::Cancel);
    EXPECT_EQ(CellText(page_, 0, 2),
              answer == Answer::Cancel ? QStringLiteral("X") : QStringLiteral("Y"));
  }
  // Read again, the table saves without a question.
  EditText();
  common::MessageBox::QueueAnswer(Answer::Ok);
  Trigger(orvoini::kIdSave);
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1);
  EXPECT_NE(testsupport::ReadBytes(dir_.File("TermText.ini")).find("13001,X"), std::string::npos);
}

// Another program only touched the data file and the text table, or wrote the same bytes again
// under their names: saving asks nothing beyond the question about the texts.
TEST_F(SaveTest, SavingOverFilesOnlyTouchedAsksNothing) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "same bytes renamed over them" : "touched");
    // Each pass uses its own values, 5 and X, then 6 and Z, so the second pass also has something
    // to save.
    EditGold(replaced ? QStringLiteral("6") : QStringLiteral("5"));
    const std::string text = replaced ? "Z" : "X";
    App().SetTexts({{13001, text}}, QString::fromStdString(text));
    for (const char* name : {"City.ini", "TermText.ini"}) {
      const std::string file = dir_.File(name);
      if (replaced) {
        dir_.Write("copy", testsupport::ReadBytes(file));
        // The rename puts a different file with equal bytes under the name, as programs do that
        // save through a temporary copy.
        ASSERT_EQ(::rename(dir_.File("copy").c_str(), file.c_str()), 0);
      } else {
        // Sets the access and modification times to one billion seconds after 1970, a moment in
        // 2001, so the time changes while the contents don't.
        const struct timespec later[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
      }
    }
    common::MessageBox::TakeShownTexts();
    common::MessageBox::QueueAnswer(Answer::Ok);  // save the modified texts
    Trigger(orvoini::kIdSave);
    EXPECT_EQ(common::MessageBox::TakeShownTexts(),
              QStringList{QStringLiteral("TermText被修改是否保存")});
    EXPECT_NE(City().find(replaced ? "Gold = 6\r\n" : "Gold = 5\r\n"), std::string::npos);
    EXPECT_NE(testsupport::ReadBytes(dir_.File("TermText.ini")).find("13001," + text),
              std::string::npos);
    EXPECT_EQ(page_->Modified(), 0);
    EXPECT_EQ(App().TextTableModified(), 0);
  }
}

}  // namespace
}  // namespace orvoini_test
