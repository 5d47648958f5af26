#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QUndoStack>
#include <filesystem>
#include <fstream>

#include "PelkIniFixture.h"
#include "common/LongWork.h"
#include "newer/ui/CPelkIniDoc.h"
#include "platform/RecoveryJournal.h"
#include "resources/pelkini/PelkIniResources.h"
#include "support/ChildTest.h"

namespace pelkini_test {
namespace {

using Answer = common::MessageBox::Answer;
using pelkini::CPelkIniView;

// Set for the child process of a crash test: the folder of the game it edits and the state
// folder its journals go to.
constexpr char kChildGame[] = "PELKINI_CRASH_CHILD_GAME";
constexpr char kChildState[] = "PELKINI_CRASH_CHILD_STATE";

std::string JournalOf(const std::string& path) {
  return platform::JournalPathFor(platform::JournalFolder("pelkini"), path);
}

class RecoveryTest : public PelkIniTest {
 protected:
  static void EditCell(CPelkIniView* view, int row, int column, const QString& text) {
    Click(view, row, column);
    view->CellEditor()->setText(text);
    QTest::keyClick(view->CellEditor(), Qt::Key_Return);
    QApplication::processEvents();
  }

  // The same edits in the crashing child and in the run saved without a crash: cells typed into
  // the list, an id that sorts the file anew, and a step undone.
  void MakeEdits(CPelkIniView* view) {
    EditCell(view, 0, 3, QStringLiteral("250"));
    EditCell(view, 1, 0, QStringLiteral("9"));
    EditCell(view, 2, 3, QStringLiteral("777"));
    Trigger(pelkini::kIdEditUndo);
    EditCell(view, 2, 0, QStringLiteral("0"));
  }

  // Starts the program in a child process on this test's game, makes the edits there, and kills
  // it with SIGKILL once its journal holds them.
  void CrashAfterEdits() {
    QProcess child;
    testsupport::StartChildTest(
        child, QStringLiteral("RecoveryTest.CrashingChild"),
        {{QString::fromLatin1(kChildGame), QString::fromStdString(dir.path())},
         {QString::fromLatin1(kChildState), qEnvironmentVariable("XDG_STATE_HOME")}},
        dir.File("child-ready"));
    if (HasFatalFailure()) return;
    ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), SIGKILL), 0);
    child.waitForFinished();
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  }

  CPelkIniView* OpenCity(Answer answer) {
    common::MessageBox::TakeShownTexts();
    common::MessageBox::QueueAnswer(answer);
    return Open(cityPath);
  }
};

TEST_F(RecoveryTest, CrashingChild) {
  const QString game = qEnvironmentVariable(kChildGame);
  if (game.isEmpty()) GTEST_SKIP() << "the child of a crash test";
  qputenv("XDG_STATE_HOME", qgetenv(kChildState));
  settingsPath = game.toStdString() + "/Pelkini.ini";
  Start();
  CPelkIniView* view = Open(game.toStdString() + "/City.ini");
  ASSERT_NE(view, nullptr);
  MakeEdits(view);
  const std::optional<platform::Journal> journal =
      platform::ReadJournal(JournalOf(game.toStdString() + "/City.ini"));
  ASSERT_TRUE(journal);
  // Four edits and one undo.
  ASSERT_EQ(journal->records.size(), 5u);
  std::ofstream(game.toStdString() + "/child-ready") << "ready";
  for (;;) ::pause();
}

TEST_F(RecoveryTest, EditsLostToAKilledProgramComeBackAndSaveTheSameBytes) {
  // Without a crash.
  Start();
  MakeEdits(Open(cityPath));
  EXPECT_TRUE(std::filesystem::exists(JournalOf(cityPath)));
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_FALSE(std::filesystem::exists(JournalOf(cityPath))) << "saving removes the journal";
  const std::string saved = testsupport::ReadBytes(cityPath);
  ASSERT_NE(saved, kCity);
  app.reset();
  dir.Write("City.ini", kCity);

  CrashAfterEdits();
  EXPECT_EQ(testsupport::ReadBytes(cityPath), kCity);
  Start();
  CPelkIniView* view = OpenCity(Answer::Recover);
  ASSERT_NE(view, nullptr);
  const QStringList asked = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("City.ini"))) << asked[0].toStdString();
  EXPECT_FALSE(asked[0].contains(QStringLiteral("其他程序")));
  // Back, unsaved, as one step that undo takes back.
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(Doc()->UndoStack()->count(), 1);
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_EQ(testsupport::ReadBytes(cityPath), saved);
  EXPECT_FALSE(std::filesystem::exists(JournalOf(cityPath)));
}

TEST_F(RecoveryTest, LaterKeepsTheJournalAndDiscardDeletesIt) {
  CrashAfterEdits();
  Start();
  pelkini::CPelkIniDoc* doc = &OpenCity(Answer::Later)->Document();
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(std::filesystem::exists(JournalOf(cityPath)));
  ASSERT_TRUE(Frame()->ChildOf(doc)->close());
  QApplication::processEvents();
  EXPECT_TRUE(std::filesystem::exists(JournalOf(cityPath)));

  doc = &OpenCity(Answer::Discard)->Document();
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1) << "asked again after 稍后";
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(std::filesystem::exists(JournalOf(cityPath)));
  ASSERT_TRUE(Frame()->ChildOf(doc)->close());
  QApplication::processEvents();
  Open(cityPath);
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty()) << "nothing left to offer";
  EXPECT_EQ(testsupport::ReadBytes(cityPath), kCity);
}

TEST_F(RecoveryTest, AFileChangedSinceTheJournalBeganIsNamedAndTheChangesGoOntoIt) {
  CrashAfterEdits();
  // Another program rewrote the file; its time is set back, as a copy keeping times leaves it.
  std::string changed = kCity;
  changed.replace(changed.find("Gold = 300"), 10, "Gold = 301");
  dir.Write("City.ini", changed);
  const timeval old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimes(cityPath.c_str(), old), 0);
  Start();
  OpenCity(Answer::Recover);
  const QStringList asked = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("已被其他程序改动或替换")))
      << asked[0].toStdString();
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  const std::string saved = testsupport::ReadBytes(cityPath);
  EXPECT_NE(saved.find("Gold = 250"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Gold = 301"), std::string::npos) << saved;
  EXPECT_NE(saved.find("No = 9"), std::string::npos) << saved;
}

// A whole-document conversion is journalled where it runs, on the worker of a long work, with
// each changed text named by its place in the file as read, after records were sorted anew.
TEST_F(RecoveryTest, AConversionAfterASortComesBackFromTheJournal) {
  // 長安 and 洛陽 in Big5, notes of records whose ids are out of order.
  const std::string town =
      "[Town1]\r\nNo = 3\r\nNote = \xAA\xF8\xA6\x77\r\n\r\n"
      "[Town2]\r\nNo = 1\r\nNote = \xAC\xA5\xB6\xA7;\xAA\xF8\r\n\r\n"
      "[Town3]\r\nNo = 2\r\nNote = abc\r\n\r\n";
  const std::string townPath = dir.Write("Town.ini", town);
  const std::string journalCopy = dir.path() + "/journal.copy";
  common::LongWork::SetLimits(0, 0);
  Start();
  CPelkIniView* view = Open(townPath);
  ASSERT_NE(view, nullptr);
  EditCell(view, 0, 0, QStringLiteral("7"));
  Trigger(pelkini::kIdToSimplified);
  // Taken back and done again: the journal holds all three.
  Trigger(pelkini::kIdEditUndo);
  Trigger(pelkini::kIdEditRedo);
  EXPECT_EQ(Doc()->UndoStack()->count(), 2);
  std::filesystem::copy_file(JournalOf(townPath), journalCopy);
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  const std::string saved = testsupport::ReadBytes(townPath);
  ASSERT_NE(saved.find("Note = \xB3\xA4\xB0\xB2\r\n"), std::string::npos) << saved;
  app.reset();
  common::LongWork::SetLimits(uint64_t{32} << 20, 500);

  // What a crash would have left: the file as read and the journal of the steps.
  dir.Write("Town.ini", town);
  const timeval old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimes(townPath.c_str(), old), 0);
  std::filesystem::copy_file(journalCopy, JournalOf(townPath));
  Start();
  common::MessageBox::QueueAnswer(Answer::Recover);
  ASSERT_NE(Open(townPath), nullptr);
  common::MessageBox::TakeShownTexts();
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_EQ(testsupport::ReadBytes(townPath), saved);
}

}  // namespace
}  // namespace pelkini_test
