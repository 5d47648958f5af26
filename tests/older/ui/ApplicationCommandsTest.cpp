/*
 * Runs the application's commands in its real window and checks what the user and the disk get
 * from them. A test starts the application, usually opens tables as pages, triggers an action by
 * its id and then looks at cells, settings, exported files or the texts of message boxes. Export
 * writes to the process's current folder, so those tests move into a temporary one for just that
 * command.
 */
#include <unistd.h>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include "OrvoGuiFixture.h"
#include "common/FileDialog.h"
#include "common/GbkText.h"
#include "common/MessageBox.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/TableModel.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini_test {
namespace {

// Runs a test body with the process's current folder set to `folder`.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  // The tests hold this object in an inner block, so the old folder is current again before the
  // results are read and before the temporary folder's object ends. The current folder belongs to
  // the whole process, so leaving it changed would affect later tests.
  ~CurrentFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

class ApplicationCommandsTest : public OrvoGuiTest {};

TEST_F(ApplicationCommandsTest, AFileOnTheCommandLineShowsNamesFromTheStart) {
  Start(common::PathToQString(dir_.File("City.ini")));
  orvoini::CEditDialog* page = Page(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(CellText(page, 0, 2), QStringLiteral("长枪兵"));
}

TEST_F(ApplicationCommandsTest, TheEditionFlagToggleWritesOneThenZero) {
  Start();
  QAction* edition = Action(orvoini::kIdEdition);
  EXPECT_FALSE(edition->isChecked());
  EXPECT_EQ(edition->statusTip(), QStringLiteral("如果游戏是简体中文版选上此项。"));
  Trigger(orvoini::kIdEdition);
  // Read back right after the command, so the flag has to be stored at once and not when the
  // application ends.
  EXPECT_EQ(Setting("OrvoEdit", bytes::kEditionKeyGbk), "1");
  EXPECT_TRUE(edition->isChecked());
  EXPECT_TRUE(App().SimplifiedEdition());
  Trigger(orvoini::kIdEdition);
  EXPECT_EQ(Setting("OrvoEdit", bytes::kEditionKeyGbk), "0");
  EXPECT_FALSE(edition->isChecked());
}

TEST_F(ApplicationCommandsTest, ExportWritesTheSelectedPageAsTabSeparatedText) {
  Start();
  Open("City.ini");
  Open("Soldier.ini");
  // Goes back to the first page, so the export has to follow the selected tab and not the page
  // opened last.
  View().Tabs()->setCurrentIndex(0);
  Settle();
  testsupport::TempDir out;
  {
    const CurrentFolder inside(out.path());
    Trigger(orvoini::kIdExport);
  }
  EXPECT_EQ(common::MessageBox::TakeShownTexts(), QStringList{QStringLiteral("导出完成")});
  // The file is named after the page's caption where it has one: City.ini gives 城市.txt, while
  // Unit.ini below gives Unit.txt.
  const std::string exported = testsupport::ReadBytes(out.File("城市.txt"));
  // Texts go out in GBK and each line has a tab before its CR LF. Garrison is written as its
  // number, 1 or 0, although the grid can show a name for it; the third row's is empty.
  EXPECT_EQ(exported,
            "ID\tName\tGarrison\tGold\tRate\t\r\n"
            "1\t\xB6\xAB\xBA\xFE\xB3\xC7\t1\t100\t0.5\r\n"
            "2\t\xCE\xF7\xC9\xBD\xD5\xF2\t0\t200\t1.25\r\n"
            "3\t\xB3\xA4\t\t300\t2\r\n");
}

TEST_F(ApplicationCommandsTest, ExportWritesEveryTextCellAsTheGridShowsIt) {
  dir_.Write("Unit.ini", TraditionalTextsFile());
  Start();
  Open("Unit.ini");
  testsupport::TempDir out;
  {
    const CurrentFolder inside(out.path());
    Trigger(orvoini::kIdExport);
  }
  // 长枪兵, 发 / 轻骑兵, 长, 后 in GBK.
  EXPECT_EQ(testsupport::ReadBytes(out.File("Unit.txt")),
            "ID\tName\tWeapon\tHair\tMen\t\r\n"
            "1\t\xB3\xA4\xC7\xB9\xB1\xF8\t\xB3\xA4\xC7\xB9\xB1\xF8\t\xB7\xA2\t30\r\n"
            "2\t\xC7\xE1\xC6\xEF\xB1\xF8\t\xB3\xA4\t\xBA\xF3\t40\r\n");
}

TEST_F(ApplicationCommandsTest, ExportThatCannotWriteShowsTheError) {
  Start();
  Open("City.ini");
  testsupport::TempDir out;
  // A folder under the export's own file name makes opening the file for writing fail, whatever
  // rights the test runs with.
  std::filesystem::create_directory(out.File("城市.txt"));
  {
    const CurrentFolder inside(out.path());
    Trigger(orvoini::kIdExport);
  }
  const QStringList shown = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_NE(shown[0], QStringLiteral("导出完成"));
  EXPECT_TRUE(shown[0].contains(QStringLiteral("城市.txt"))) << shown[0].toStdString();
}

TEST_F(ApplicationCommandsTest, ExportWithoutPagesDoesNothing) {
  Start();
  Trigger(orvoini::kIdExport);
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
}

TEST_F(ApplicationCommandsTest, OpenThroughTheFileDialogEntersTheRecentFileList) {
  Start();
  // The answer must be queued before the command, because the dialog takes it while the command
  // runs.
  common::FileDialog::QueueAnswer(common::PathToQString(dir_.File("Soldier.ini")));
  Trigger(orvoini::kIdOpen);
  ASSERT_EQ(View().PageCount(), 1);
  QAction* recent = Action(orvoini::kIdRecentFile1);
  EXPECT_TRUE(recent->isEnabled());
  EXPECT_TRUE(recent->text().contains(QStringLiteral("Soldier.ini")));
  // Closes the page first, so the final count of 1 shows that the recent file entry opened it
  // again.
  View().SetCurrentIndex(0);
  View().Close();
  Trigger(orvoini::kIdRecentFile1);
  EXPECT_EQ(View().PageCount(), 1);
}

TEST_F(ApplicationCommandsTest, MenusCarryTheCommandTextsAndDisabledCommands) {
  Start();
  EXPECT_EQ(Action(orvoini::kIdOpen)->text(), QStringLiteral("打开(&O)..."));
  EXPECT_EQ(Action(orvoini::kIdOpen)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(Action(orvoini::kIdExport)->text(), QStringLiteral("导出"));
  EXPECT_EQ(Action(orvoini::kIdChooseTextTable)->text(), QStringLiteral("选择TermText文件"));
  for (int id :
       {orvoini::kIdUndo, orvoini::kIdCut, orvoini::kIdCopy, orvoini::kIdPaste, orvoini::kIdPrint})
    EXPECT_FALSE(Action(id)->isEnabled()) << id;
  EXPECT_FALSE(Action(orvoini::kIdSave)->isEnabled());
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("无标题 - OrvoINI"));
}

TEST_F(ApplicationCommandsTest, AboutShowsDialog100) {
  Start();
  QString caption;
  QStringList texts;
  // Registered before the trigger, since the command does not return until the dialog is closed.
  // The handler copies the texts out and then clicks button 1 to close it.
  WhenModal(QStringLiteral("100"), [&](QDialog* dialog) {
    caption = dialog->windowTitle();
    for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
    dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
  });
  Trigger(orvoini::kIdAbout);
  EXPECT_EQ(caption, QStringLiteral("关于 OrvoINI"));
  EXPECT_TRUE(texts.contains(QStringLiteral("OrvoINI 1.03 BETA 版")));
}

}  // namespace
}  // namespace orvoini_test
