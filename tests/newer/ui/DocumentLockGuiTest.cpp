#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <filesystem>
#include <fstream>

#include "PelkIniFixture.h"
#include "common/FileDialog.h"
#include "newer/ui/CChildFrame.h"
#include "platform/DocumentLock.h"
#include "resources/pelkini/PelkIniResources.h"
#include "support/ChildTest.h"

namespace pelkini_test {
namespace {

using Answer = common::MessageBox::Answer;
using testsupport::ReadBytes;

constexpr char kHolderGame[] = "PELKINI_LOCK_HOLDER_GAME";

class DocumentLockTest : public PelkIniTest {
 protected:
  std::string LockFile(const char* name) { return dir.File(std::string(".~lock.") + name + "#"); }

  // Another PelkIni, in a child process, opens City.ini as a user does and keeps it open until
  // told to quit.
  void StartHolder(QProcess& holder) {
    testsupport::StartChildTest(
        holder, QStringLiteral("DocumentLockTest.HolderChild"),
        {{QString::fromLatin1(kHolderGame), QString::fromStdString(dir.path())}},
        dir.File("holder-ready"));
  }

  void StopHolder(QProcess& holder) {
    std::ofstream(dir.File("holder-quit")) << "quit";
    ASSERT_TRUE(holder.waitForFinished(60000));
    EXPECT_EQ(holder.exitStatus(), QProcess::NormalExit) << holder.readAll().toStdString();
  }

  void EditGold(const char* value) {
    pelkini::CPelkIniView* view = View();
    view->selectionModel()->clear();
    const QRect cell = view->visualRect(view->model()->index(0, 3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    view->CellEditor()->setText(QString::fromUtf8(value));
    QTest::keyClick(view->CellEditor(), Qt::Key_Return);
  }
};

TEST_F(DocumentLockTest, HolderChild) {
  const QString game = qEnvironmentVariable(kHolderGame);
  if (game.isEmpty()) GTEST_SKIP() << "the other program of the lock tests";
  settingsPath = game.toStdString() + "/Pelkini.ini";
  Start(game.toStdString() + "/City.ini");  // named on the command line
  ASSERT_EQ(Frame()->Documents().size(), 1u);
  std::ofstream(game.toStdString() + "/holder-ready") << "ready";
  const std::string quit = game.toStdString() + "/holder-quit";
  for (int waits = 0; !std::filesystem::exists(quit) && waits < 1200; ++waits) ::usleep(50000);
  Frame()->close();  // quitting as a user does removes the lock
  app.reset();
}

// A second PelkIni holds City.ini: opening it here names the holder and offers to open it
// read-only (saving then asks for another name), to open it anyway, or not at all.
TEST_F(DocumentLockTest, AFileAnotherInstanceHoldsNamesItsHolderAndOpensReadOnlyOrAnyway) {
  QProcess holder;
  StartHolder(holder);
  ASSERT_TRUE(std::filesystem::exists(LockFile("City.ini")));
  const platform::LockOwner self = platform::ThisProcessAsOwner();
  Start();

  common::MessageBox::TakeShownTexts();
  common::MessageBox::QueueAnswer(Answer::Cancel);
  EXPECT_EQ(Open(cityPath), nullptr);
  QStringList asked = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(
      Q("“City.ini”已被另一个程序打开编辑：用户 %1，主机 %2，进程 %3")
          .arg(QString::fromStdString(self.user), QString::fromStdString(self.host))
          .arg(holder.processId())))
      << asked[0].toStdString();
  EXPECT_TRUE(Frame()->Documents().empty());

  // Read-only: the title says so, and saving writes only under the name chosen.
  common::MessageBox::QueueAnswer(Answer::ReadOnly);
  ASSERT_NE(Open(cityPath), nullptr);
  EXPECT_EQ(Doc()->TitleWithState(), Q("City.ini [只读]"));
  EditGold("5");
  common::FileDialog::QueueAnswer(QString::fromStdString(dir.File("City-mine.ini")));
  Trigger(pelkini::kIdFileSave);
  EXPECT_EQ(ReadBytes(cityPath), kCity);
  EXPECT_NE(ReadBytes(dir.File("City-mine.ini")).find("Gold = 5\r\n"), std::string::npos);
  EXPECT_EQ(Doc()->TitleWithState(), Q("City-mine.ini"));
  EXPECT_NE(ReadBytes(LockFile("City-mine.ini")).find("pid=" + std::to_string(::getpid())),
            std::string::npos);
  Trigger(pelkini::kIdFileClose);
  EXPECT_FALSE(std::filesystem::exists(LockFile("City-mine.ini")));

  // Anyway: editable, and the holder's lock stays its own.
  common::MessageBox::QueueAnswer(Answer::OpenAnyway);
  ASSERT_NE(Open(cityPath), nullptr);
  EXPECT_FALSE(Doc()->IsReadOnly());
  Trigger(pelkini::kIdFileClose);
  EXPECT_NE(ReadBytes(LockFile("City.ini")).find("pid=" + std::to_string(holder.processId())),
            std::string::npos);

  StopHolder(holder);
  EXPECT_FALSE(std::filesystem::exists(LockFile("City.ini")));
}

// A lock left by a process that is gone is taken over without a word, for a file named on the
// command line too; the lock goes with the document, and with the program.
TEST_F(DocumentLockTest, AStaleLockIsTakenOverSilentlyAndGoesWithTheDocument) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  dir.Write(".~lock.City.ini#", "user=ann\nhost=" + platform::ThisProcessAsOwner().host +
                                    "\npid=" + std::to_string(ended) + "\nstarted=1\n");
  Start(cityPath);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(), QStringList());
  ASSERT_EQ(Frame()->Documents().size(), 1u);
  const std::string mine = "pid=" + std::to_string(::getpid()) + "\n";
  EXPECT_NE(ReadBytes(LockFile("City.ini")).find(mine), std::string::npos);
  Trigger(pelkini::kIdFileClose);
  EXPECT_FALSE(std::filesystem::exists(LockFile("City.ini")));

  ASSERT_NE(Open(cityPath), nullptr);
  EXPECT_TRUE(std::filesystem::exists(LockFile("City.ini")));
  Frame()->close();
  app.reset();
  EXPECT_FALSE(std::filesystem::exists(LockFile("City.ini")));
}

}  // namespace
}  // namespace pelkini_test
