/*
 * Checks that edits lost when the program is killed can be recovered from its journals.
 * CrashAfterEdits runs the CrashingChild test in a second process on this test's folder; the child
 * makes the edits, checks its journals, reports ready and is killed. The test then starts its own
 * session on the same files. The text table's recovery question comes during Start and that of
 * City.ini when the file is opened, so each answer must be queued before that call.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QTabWidget>
#include <QUndoStack>
#include <filesystem>
#include <fstream>

#include "OrvoGuiFixture.h"
#include "common/GbkText.h"
#include "common/MessageBox.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/Startup.h"
#include "older/ui/TableModel.h"
#include "platform/RecoveryJournal.h"
#include "resources/orvoini/OrvoResources.h"
#include "support/ChildTest.h"

namespace orvoini_test {
namespace {

using orvoini::CEditDialog;
using Answer = common::MessageBox::Answer;

// Set for the child process of a crash test: the folder of the game it edits and the state
// folder its journals go to.
constexpr char kChildGame[] = "ORVOINI_CRASH_CHILD_GAME";
constexpr char kChildState[] = "ORVOINI_CRASH_CHILD_STATE";

// A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The journal's place depends on XDG_STATE_HOME at the time of the call and on the data file's
// path, so parent and child must agree on both.
std::string JournalOf(const std::string& path) {
  return platform::JournalPathFor(platform::JournalFolder("orvoini"), path);
}

class RecoveryTest : public OrvoGuiTest {
 protected:
  // Keeps the original bytes for restoring and comparing. The program is not started here, because
  // most tests need the crash or a changed environment first.
  void SetUp() override {
    OrvoGuiTest::SetUp();
    cityPath_ = dir_.File("City.ini");
    textsPath_ = dir_.File("TermText.ini");
    city_ = ReadBytes(cityPath_);
    texts_ = ReadBytes(textsPath_);
  }

  // The same edits in the crashing child and in the run saved without a crash: cells typed into
  // the grid (a Chinese name among them), a step undone, and texts of the text table, one of them
  // a new entry.
  void MakeEdits(CEditDialog* page) {
    common::CListCtrlEx* grid = GridOf(page);
    const auto edit = [&](int row, int column, const QString& text) {
      ClickCell(grid, row, column);
      TypeAndPress(grid, text, Qt::Key_Return);
    };
    edit(0, 3, QStringLiteral("150"));
    edit(2, 3, QStringLiteral("333"));
    // Takes back the 333, so row 2 shows 300 again while the journal still gains a record for the
    // undo.
    Trigger(orvoini::kIdUndo);
    edit(1, 1, QStringLiteral("南港"));
    edit(1, 4, QStringLiteral("9.5"));
    // One call is one step: it replaces the text of 13001 and adds 13999.
    App().SetTexts({{13001, "\xA4\x4D"}, {13999, "\xB7\x73"}}, QStringLiteral("texts"));
    Settle();
  }

  // Starts the program in a child process on this test's game, makes the edits there, and kills
  // it with SIGKILL once its journals hold them.
  void CrashAfterEdits() {
    QProcess child;
    testsupport::StartChildTest(
        child, QStringLiteral("RecoveryTest.CrashingChild"),
        {{QString::fromLatin1(kChildGame), QString::fromStdString(dir_.path())},
         {QString::fromLatin1(kChildState), qEnvironmentVariable("XDG_STATE_HOME")}},
        dir_.File("child-ready"));
    // A fatal failure inside the helper does not leave this method. Without a running child
    // processId() is 0, and kill with 0 would hit the test's whole process group.
    if (HasFatalFailure()) return;
    // SIGKILL cannot be caught, so the child has no chance to save or to remove its journals.
    ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), SIGKILL), 0);
    child.waitForFinished();
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  }

  // The page's recovery question, answered in advance.
  CEditDialog* OpenCity(Answer answer) {
    // Older messages are dropped so that the caller can count the questions of this opening alone.
    common::MessageBox::TakeShownTexts();
    common::MessageBox::QueueAnswer(answer);
    return Open("City.ini");
  }

  // Only for tests in which the text table has changes: otherwise the queued Ok is not asked for
  // and TearDown reports it.
  void SaveAll() {
    common::MessageBox::QueueAnswer(Answer::Ok);  // the text table too
    Trigger(orvoini::kIdSave);
  }

  void CloseTab() {
    orvoini::FindCommand(*View().TabMenu(), orvoini::kIdCloseTab)->trigger();
    Settle();
  }

  std::string cityPath_, textsPath_, city_, texts_;
};

// Does its work only as the child of CrashAfterEdits; in an ordinary run the variable is unset and
// the test is skipped.
TEST_F(RecoveryTest, CrashingChild) {
  const QString game = qEnvironmentVariable(kChildGame);
  if (game.isEmpty()) GTEST_SKIP() << "the child of a crash test";
  // Set before Start so that the journals land where the parent looks for them.
  qputenv("XDG_STATE_HOME", qgetenv(kChildState));
  // SetUp has written a separate game for this process; from here on the parent's is used. Open
  // would look in this process's own folder, so the document is opened by its full path.
  settingsPath_ = game.toStdString() + "/OrvoIni.ini";
  Start();
  Frame().OpenDocument(game + QStringLiteral("/City.ini"));
  Settle();
  CEditDialog* page = View().ShownPage();
  ASSERT_NE(page, nullptr);
  MakeEdits(page);
  const std::optional<platform::Journal> cells =
      platform::ReadJournal(JournalOf(page->Table().path));
  const std::optional<platform::Journal> texts =
      platform::ReadJournal(JournalOf(App().TextTable().path));
  ASSERT_TRUE(cells && texts);
  // Four edits and one undo; one text step.
  ASSERT_EQ(cells->records.size(), 5u);
  ASSERT_EQ(texts->records.size(), 1u);
  // Written only after the checks, as the parent may kill this process once the file exists.
  std::ofstream(game.toStdString() + "/child-ready") << "ready";
  // pause returns after a handled signal, hence the loop. The test must not end, because a normal
  // shutdown is not a crash.
  for (;;) ::pause();
}

TEST_F(RecoveryTest, EditsLostToAKilledProgramComeBackAndSaveTheSameBytes) {
  // Without a crash.
  Start();
  // This run without a crash supplies the bytes that the recovered run has to reproduce.
  MakeEdits(Open("City.ini"));
  EXPECT_TRUE(std::filesystem::exists(JournalOf(cityPath_)));
  SaveAll();
  EXPECT_FALSE(std::filesystem::exists(JournalOf(cityPath_))) << "saving removes the journal";
  EXPECT_FALSE(std::filesystem::exists(JournalOf(textsPath_)));
  const std::string savedCity = ReadBytes(cityPath_);
  const std::string savedTexts = ReadBytes(textsPath_);
  ASSERT_NE(savedCity, city_);
  ASSERT_NE(savedTexts, texts_);
  // The first session has to be gone before the files are put back and the child opens them.
  session_.reset();
  dir_.Write("City.ini", city_);
  dir_.Write("TermText.ini", texts_);

  CrashAfterEdits();
  EXPECT_EQ(ReadBytes(cityPath_), city_);
  common::MessageBox::TakeShownTexts();
  common::MessageBox::QueueAnswer(Answer::Recover);  // the text table's, at start
  Start();
  CEditDialog* page = OpenCity(Answer::Recover);
  const QStringList asked = common::MessageBox::TakeShownTexts();
  // Only the question for City.ini is left, as OpenCity dropped the text table's.
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("City.ini"))) << asked[0].toStdString();
  EXPECT_FALSE(asked[0].contains(QStringLiteral("其他程序")));
  // The changes are back, unsaved, as one step that undo takes back.
  EXPECT_NE(page->Modified(), 0);
  EXPECT_EQ(CellText(page, 0, 3), QStringLiteral("150"));
  EXPECT_EQ(CellText(page, 2, 3), QStringLiteral("300"));
  EXPECT_EQ(CellText(page, 1, 1), QStringLiteral("南港"));
  // The journal's five records return as a single undo step.
  EXPECT_EQ(page->Model()->History()->count(), 1);
  EXPECT_NE(App().TextTableModified(), 0);
  SaveAll();
  EXPECT_EQ(ReadBytes(cityPath_), savedCity);
  EXPECT_EQ(ReadBytes(textsPath_), savedTexts);
  EXPECT_FALSE(std::filesystem::exists(JournalOf(cityPath_)));
  EXPECT_FALSE(std::filesystem::exists(JournalOf(textsPath_)));
}

TEST_F(RecoveryTest, AJournalThatCannotBeWrittenIsNamedOnceAndEditingGoesOn) {
  const QByteArray state = qgetenv("XDG_STATE_HOME");
  // The state folder is set to a regular file, under which no folder can be created, so writing
  // the journal fails.
  qputenv("XDG_STATE_HOME", QByteArray::fromStdString(dir_.Write("not-a-folder", "x")));
  Start();
  CEditDialog* page = Open("City.ini");
  common::MessageBox::TakeShownTexts();
  common::CListCtrlEx* grid = GridOf(page);
  for (const QString& gold : {QStringLiteral("150"), QStringLiteral("160")}) {
    ClickCell(grid, 0, 3);
    TypeAndPress(grid, gold, Qt::Key_Return);
    Settle();
  }
  const QStringList told = common::MessageBox::TakeShownTexts();
  // Restored before the assertion, which could otherwise leave the test with the variable still
  // changed.
  qputenv("XDG_STATE_HOME", state);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QStringLiteral("恢复日志")) &&
              told[0].contains(QStringLiteral("City.ini")))
      << told[0].toStdString();
  EXPECT_EQ(CellText(page, 0, 3), QStringLiteral("160"));
  EXPECT_EQ(page->Model()->History()->count(), 2);
}

TEST_F(RecoveryTest, LaterKeepsTheJournalAndDiscardDeletesIt) {
  CrashAfterEdits();
  common::MessageBox::QueueAnswer(Answer::Discard);  // the text table's
  Start();
  EXPECT_FALSE(std::filesystem::exists(JournalOf(textsPath_)));
  CEditDialog* page = OpenCity(Answer::Later);
  // Later shows the file as it is on disk: Gold is 100, not 150.
  EXPECT_EQ(page->Modified(), 0);
  EXPECT_EQ(CellText(page, 0, 3), QStringLiteral("100"));
  EXPECT_TRUE(std::filesystem::exists(JournalOf(cityPath_)));
  CloseTab();
  EXPECT_TRUE(std::filesystem::exists(JournalOf(cityPath_)));

  page = OpenCity(Answer::Discard);
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1) << "asked again after 稍后";
  EXPECT_EQ(page->Modified(), 0);
  EXPECT_EQ(CellText(page, 0, 3), QStringLiteral("100"));
  EXPECT_FALSE(std::filesystem::exists(JournalOf(cityPath_)));
  EXPECT_EQ(App().TextTableModified(), 0);
  // A third opening proves that Discard was final: no question may appear.
  CloseTab();
  Open("City.ini");
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty()) << "nothing left to offer";
  EXPECT_EQ(ReadBytes(cityPath_), city_);
}

TEST_F(RecoveryTest, AFileChangedSinceTheJournalBeganIsNamedAndTheChangesGoOntoIt) {
  CrashAfterEdits();
  // Another program rewrote the file; its time is set back, as a copy keeping times leaves it.
  std::string changed = city_;
  // Both texts are ten characters long, so the file keeps its size. With the time also set back an
  // hour below, neither size nor a newer time gives the change away.
  changed.replace(changed.find("Gold = 300"), 10, "Gold = 999");
  dir_.Write("City.ini", changed);
  const timeval old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimes(cityPath_.c_str(), old), 0);
  common::MessageBox::QueueAnswer(Answer::Later);  // the text table's
  Start();
  CEditDialog* page = OpenCity(Answer::Recover);
  const QStringList asked = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("已被其他程序改动或替换")))
      << asked[0].toStdString();
  EXPECT_EQ(CellText(page, 0, 3), QStringLiteral("150"));
  // The 333 typed here was undone before the crash, so the other program's 999 stays.
  EXPECT_EQ(CellText(page, 2, 3), QStringLiteral("999"));
  // Not SaveAll: the text table was left for later and has no changes, so an Ok for it would
  // remain queued.
  Trigger(orvoini::kIdSave);
  const std::string saved = ReadBytes(cityPath_);
  EXPECT_NE(saved.find("Gold = 150"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Gold = 999"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Rate = 9.5"), std::string::npos) << saved;
}

}  // namespace
}  // namespace orvoini_test
