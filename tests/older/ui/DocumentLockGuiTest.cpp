#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "OrvoGuiFixture.h"
#include "common/FileDialog.h"
#include "common/GbkText.h"
#include "common/MessageBox.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/Startup.h"
#include "platform/DocumentLock.h"
#include "resources/orvoini/OrvoResources.h"
#include "support/ChildTest.h"

namespace orvoini_test {
namespace {

using Answer = common::MessageBox::Answer;
using orvoini::CEditDialog;
using testsupport::ReadBytes;

constexpr char kHolderGame[] = "ORVOINI_LOCK_HOLDER_GAME";

class DocumentLockTest : public OrvoGuiTest {
 protected:
  std::string LockFile(const char* name) { return dir_.File(std::string(".~lock.") + name + "#"); }

  // Another OrvoINI, in a child process, opens City.ini as a user does and keeps it open until
  // told to quit.
  void StartHolder(QProcess& holder) {
    testsupport::StartChildTest(
        holder, QStringLiteral("DocumentLockTest.HolderChild"),
        {{QString::fromLatin1(kHolderGame), QString::fromStdString(dir_.path())}},
        dir_.File("holder-ready"));
  }

  void StopHolder(QProcess& holder) {
    std::ofstream(dir_.File("holder-quit")) << "quit";
    ASSERT_TRUE(holder.waitForFinished(60000));
    EXPECT_EQ(holder.exitStatus(), QProcess::NormalExit) << holder.readAll().toStdString();
  }

  void CloseTab() {
    orvoini::FindCommand(*View().TabMenu(), orvoini::kIdCloseTab)->trigger();
    Settle();
  }
};

TEST_F(DocumentLockTest, HolderChild) {
  const QString game = qEnvironmentVariable(kHolderGame);
  if (game.isEmpty()) GTEST_SKIP() << "the other program of the lock tests";
  settingsPath_ = game.toStdString() + "/OrvoIni.ini";
  Start();
  Frame().OpenDocument(game + QStringLiteral("/City.ini"));
  Settle();
  ASSERT_NE(View().ShownPage(), nullptr);
  std::ofstream(game.toStdString() + "/holder-ready") << "ready";
  const std::string quit = game.toStdString() + "/holder-quit";
  for (int waits = 0; !std::filesystem::exists(quit) && waits < 1200; ++waits) ::usleep(50000);
  session_.reset();  // quitting as a user does removes the lock
}

// A second OrvoINI holds City.ini: opening it here names the holder and offers to open it
// read-only (saving then asks for another name), to open it anyway, or not at all.
TEST_F(DocumentLockTest, AFileAnotherInstanceHoldsNamesItsHolderAndOpensReadOnlyOrAnyway) {
  QProcess holder;
  StartHolder(holder);
  ASSERT_TRUE(std::filesystem::exists(LockFile("City.ini")));
  const std::string city = ReadBytes(dir_.File("City.ini"));
  const platform::LockOwner self = platform::ThisProcessAsOwner();
  Start();

  common::MessageBox::TakeShownTexts();
  common::MessageBox::QueueAnswer(Answer::Cancel);
  Open("City.ini");
  QStringList asked = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(
      QStringLiteral("“City.ini”已被另一个程序打开编辑：用户 %1，主机 %2，进程 %3")
          .arg(QString::fromStdString(self.user), QString::fromStdString(self.host))
          .arg(holder.processId())))
      << asked[0].toStdString();
  EXPECT_EQ(View().PageCount(), 0);

  // Read-only: the title says so, and saving writes only under the name chosen.
  common::MessageBox::QueueAnswer(Answer::ReadOnly);
  CEditDialog* page = Open("City.ini");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Frame().windowTitle().contains(QStringLiteral("[只读]")))
      << Frame().windowTitle().toStdString();
  ClickCell(GridOf(page), 0, 3);
  TypeAndPress(GridOf(page), QStringLiteral("5"), Qt::Key_Return);
  common::FileDialog::QueueAnswer(common::PathToQString(dir_.File("City-mine.ini")));
  Trigger(orvoini::kIdSave);
  EXPECT_EQ(ReadBytes(dir_.File("City.ini")), city);
  EXPECT_NE(ReadBytes(dir_.File("City-mine.ini")).find("Gold = 5\r\n"), std::string::npos);
  EXPECT_EQ(page->Modified(), 0);
  EXPECT_FALSE(Frame().windowTitle().contains(QStringLiteral("[只读]")));
  EXPECT_TRUE(Frame().windowTitle().contains(QStringLiteral("City-mine.ini")));
  EXPECT_NE(ReadBytes(LockFile("City-mine.ini")).find("pid=" + std::to_string(::getpid())),
            std::string::npos);
  CloseTab();
  EXPECT_FALSE(std::filesystem::exists(LockFile("City-mine.ini")));

  // Anyway: editable, and the holder's lock stays its own.
  common::MessageBox::QueueAnswer(Answer::OpenAnyway);
  page = Open("City.ini");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->ReadOnly());
  EXPECT_FALSE(Frame().windowTitle().contains(QStringLiteral("[只读]")));
  CloseTab();
  EXPECT_NE(ReadBytes(LockFile("City.ini")).find("pid=" + std::to_string(holder.processId())),
            std::string::npos);

  StopHolder(holder);
  EXPECT_FALSE(std::filesystem::exists(LockFile("City.ini")));
}

// A lock left by a process that is gone is taken over without a word; the lock goes with the
// page, and with the program.
TEST_F(DocumentLockTest, AStaleLockIsTakenOverSilentlyAndGoesWithThePage) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  dir_.Write(".~lock.City.ini#", "user=ann\nhost=" + platform::ThisProcessAsOwner().host +
                                     "\npid=" + std::to_string(ended) + "\nstarted=1\n");
  Start();
  common::MessageBox::TakeShownTexts();
  ASSERT_NE(Open("City.ini"), nullptr);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(), QStringList());
  const std::string mine = "pid=" + std::to_string(::getpid()) + "\n";
  EXPECT_NE(ReadBytes(LockFile("City.ini")).find(mine), std::string::npos);
  CloseTab();
  EXPECT_FALSE(std::filesystem::exists(LockFile("City.ini")));

  ASSERT_NE(Open("City.ini"), nullptr);
  EXPECT_TRUE(std::filesystem::exists(LockFile("City.ini")));
  session_.reset();
  EXPECT_FALSE(std::filesystem::exists(LockFile("City.ini")));
}

// Another program rewrote an open file while the program is in the foreground: an unmodified
// page is offered to be read again at once, and is read after 是; a modified one is warned about
// and keeps its edit.
TEST_F(DocumentLockTest, AFileChangedUnderTheProgramIsOfferedForReloadOrWarnedAbout) {
  Start();
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  ASSERT_NE(Open("City.ini"), nullptr);
  QStringList asked;
  const auto askedSomething = [&asked] {
    asked += common::MessageBox::TakeShownTexts();
    return !asked.isEmpty();
  };
  common::MessageBox::TakeShownTexts();

  common::MessageBox::QueueAnswer(Answer::Yes);
  dir_.Write("City.ini", "[City]\r\nID = 9\r\nName = x\r\nGarrison = 0\r\nGold = 999\r\n");
  ASSERT_TRUE(QTest::qWaitFor(askedSomething, 10000));
  EXPECT_EQ(asked, QStringList{QStringLiteral("“城市”已被其他程序改动。是否重新载入？")});
  Settle();
  EXPECT_EQ(StoredValue(View().ShownPage(), 0, 3), "999");

  asked.clear();
  CEditDialog* page = View().ShownPage();
  ClickCell(GridOf(page), 0, 3);
  TypeAndPress(GridOf(page), QStringLiteral("5"), Qt::Key_Return);
  dir_.Write("City.ini", "[City]\r\nID = 9\r\nName = x\r\nGarrison = 0\r\nGold = 998\r\n");
  ASSERT_TRUE(QTest::qWaitFor(askedSomething, 10000));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(QStringLiteral("“城市”已被其他程序改动。这里的修改尚未保存")));
  EXPECT_EQ(StoredValue(View().ShownPage(), 0, 3), "5");
  common::MessageBox::QueueAnswer(Answer::Discard);
  CloseTab();
}

}  // namespace
}  // namespace orvoini_test
