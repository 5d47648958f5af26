/*
 * Checks the tab strip of the main window: opening and selecting files, closing tabs, the marks
 * for unsaved changes and files that can't be opened. Two indexes matter throughout. The selected
 * tab decides which page is shown, while the view's current index is what the tab menu acts on,
 * and a right click moves the second without the first. Tests therefore right-click a tab before
 * they choose from its menu, and check that commands such as Save and Export still follow the
 * shown page.
 */
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <filesystem>

#include "OrvoGuiFixture.h"
#include "common/GbkText.h"
#include "common/MessageBox.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/TableModel.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini_test {
namespace {

class TabsTest : public OrvoGuiTest {
 protected:
  void SetUp() override {
    OrvoGuiTest::SetUp();
    Start();
  }

  QStringList TabTexts() {
    QStringList texts;
    for (int i = 0; i < View().Tabs()->count(); ++i) texts << View().Tabs()->tabText(i);
    return texts;
  }
  // This is the selected tab, which can differ from View().CurrentIndex() after a right click on
  // another one.
  int Selected() { return View().Tabs()->currentIndex(); }
  // Sends a context menu event to tab `index`; a negative index means the empty part of the strip.
  void RightClickTab(int index) {
    QTabBar* bar = View().Tabs()->tabBar();
    const QPoint point = index >= 0 ? bar->tabRect(index).center()
                                    : QPoint(View().Tabs()->width() - 5, bar->height() / 2);
    // The position is relative to the widget that gets the event, so the two must be chosen
    // together: the bar for a tab, the whole tab widget for the empty part, 5 pixels from its
    // right edge.
    QWidget* target = index >= 0 ? static_cast<QWidget*>(bar) : View().Tabs();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
    QApplication::sendEvent(target, &event);
    Settle();
    // Closes the menu that popped up. The index picked by the click stays, and ChooseFromTabMenu
    // triggers the command on it directly.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  void ChooseFromTabMenu(int id) {
    orvoini::FindCommand(*View().TabMenu(), id)->trigger();
    Settle();
  }
};

TEST_F(TabsTest, TwoFilesOpenAsTabsAndSwitch) {
  Open("City.ini");
  Open("Soldier.ini");
  EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("城市"), QStringLiteral("兵种")}));
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Frame().windowTitle(),
            QStringLiteral("%1 - OrvoINI").arg(common::PathToQString(dir_.File("Soldier.ini"))));
  // Switching through the tab bar, as a click does, must bring along the view's index, the window
  // title and the visible page.
  View().Tabs()->tabBar()->setCurrentIndex(0);
  Settle();
  EXPECT_EQ(View().CurrentIndex(), 0);
  EXPECT_TRUE(Frame().windowTitle().contains(QStringLiteral("City.ini")));
  EXPECT_TRUE(Page(0)->isVisible());
  EXPECT_FALSE(Page(1)->isVisible());
}

TEST_F(TabsTest, OpeningAnOpenPathSelectsItsTabWithoutANewPage) {
  Open("City.ini");
  Open("Soldier.ini");
  // City.ini is open but is not the file opened last, so opening it again switches to its tab.
  Open("City.ini");
  EXPECT_EQ(View().PageCount(), 2);
  EXPECT_EQ(Selected(), 0);
}

TEST_F(TabsTest, OpeningTheDocumentsOwnPathAgainChangesNothing) {
  Open("City.ini");
  Open("Soldier.ini");
  View().Tabs()->setCurrentIndex(0);
  // Soldier.ini is the file opened last, so opening it again does nothing, not even switch from
  // City.ini's tab to its own.
  Open("Soldier.ini");
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(View().PageCount(), 2);
}

TEST_F(TabsTest, ClosingSelectsTheNeighbourAsTheRulesSay) {
  Open("City.ini");
  Open("Soldier.ini");
  Open("Thing.ini");
  RightClickTab(2);
  ChooseFromTabMenu(orvoini::kIdCloseTab);
  EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("城市"), QStringLiteral("兵种")}));
  // The selected tab was the last one, so the selection moves to the tab before it.
  EXPECT_EQ(Selected(), 1);

  Open("Thing.ini");
  RightClickTab(1);
  ChooseFromTabMenu(orvoini::kIdCloseTab);
  EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("城市"), QStringLiteral("物品")}));
  // Thing.ini was selected at index 2. With the tab before it closed it stays selected, now at
  // index 1.
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(View().OpenPaths().size(), 2u);
  // The list of open paths must lose the same entry as the strip, or later indexes would point at
  // the wrong file.
  EXPECT_EQ(View().OpenPaths()[1], dir_.File("Thing.ini"));
}

TEST_F(TabsTest, ClosingTheOnlyTabShowsUntitled) {
  Open("City.ini");
  RightClickTab(0);
  ChooseFromTabMenu(orvoini::kIdCloseTab);
  EXPECT_EQ(View().PageCount(), 0);
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("无标题 - OrvoINI"));
  // The file opened last opens again here, because its page is gone.
  Open("City.ini");
  EXPECT_EQ(View().PageCount(), 1);
}

TEST_F(TabsTest, RightClickOnAnotherTabMakesCloseActOnItWithoutSelectingIt) {
  Open("City.ini");
  Open("Soldier.ini");
  RightClickTab(0);
  EXPECT_EQ(Selected(), 1);
  ChooseFromTabMenu(orvoini::kIdCloseTab);
  EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("兵种")}));
}

TEST_F(TabsTest, CommandsOnTheEmptyPartOfTheStripDoNothing) {
  Open("City.ini");
  RightClickTab(-1);
  // -1 means that no tab is the target, so the tab menu's commands have nothing to act on.
  EXPECT_EQ(View().CurrentIndex(), -1);
  ChooseFromTabMenu(orvoini::kIdCloseTab);
  ChooseFromTabMenu(orvoini::kIdProperties);
  EXPECT_EQ(View().PageCount(), 1);
}

TEST_F(TabsTest, ExportAndSaveActOnTheShownPageAfterARightClickElsewhereOnTheStrip) {
  Open("City.ini");
  orvoini::CEditDialog* soldiers = Open("Soldier.ini");
  ClickCell(GridOf(soldiers), 0, 2);
  TypeAndPress(GridOf(soldiers), QStringLiteral("70"), Qt::Key_Return);
  const std::string city = testsupport::ReadBytes(dir_.File("City.ini"));
  // Runs once with the right click on City.ini's tab and once on the empty part; the soldiers'
  // page stays the shown one both times.
  for (int clicked : {0, -1}) {
    SCOPED_TRACE(clicked);
    RightClickTab(clicked);
    // A new folder for each pass, so a file exported by the first can't satisfy the second.
    testsupport::TempDir out;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(out.path());
    Trigger(orvoini::kIdExport);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(out.File("兵种.txt")));
    EXPECT_FALSE(std::filesystem::exists(out.File("城市.txt")));
    EXPECT_EQ(common::MessageBox::TakeShownTexts(), QStringList{QStringLiteral("导出完成")});
  }
  RightClickTab(0);
  Trigger(orvoini::kIdSave);
  EXPECT_NE(testsupport::ReadBytes(dir_.File("Soldier.ini")).find("Attack = 70\r\n"),
            std::string::npos);
  // The right click pointed at City.ini, yet its bytes are unchanged: Save went to the shown page.
  EXPECT_EQ(testsupport::ReadBytes(dir_.File("City.ini")), city);
  EXPECT_EQ(soldiers->Modified(), 0);
  EXPECT_EQ(Selected(), 1);
}

TEST_F(TabsTest, AModifiedPageMarksItsTabAndTheTitleUntilSaved) {
  Open("City.ini");
  orvoini::CEditDialog* soldiers = Open("Soldier.ini");
  const QString soldierTitle = common::PathToQString(dir_.File("Soldier.ini"));
  ClickCell(GridOf(soldiers), 0, 2);
  // Neither committing 50 here nor leaving 70 with Escape below modifies the page, so the tab must
  // stay unmarked.
  TypeAndPress(GridOf(soldiers), QStringLiteral("50"), Qt::Key_Return);
  EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("城市"), QStringLiteral("兵种")}));
  ClickCell(GridOf(soldiers), 0, 2);
  TypeAndPress(GridOf(soldiers), QStringLiteral("70"), Qt::Key_Escape);
  EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("城市"), QStringLiteral("兵种")}));

  ClickCell(GridOf(soldiers), 0, 2);
  TypeAndPress(GridOf(soldiers), QStringLiteral("70"), Qt::Key_Return);
  EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("城市"), QStringLiteral("兵种 *")}));
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("%1 * - OrvoINI").arg(soldierTitle));
  View().Tabs()->setCurrentIndex(0);
  Settle();
  // The title follows the shown page, and City.ini has no changes; the star comes back with the
  // soldiers' tab.
  EXPECT_FALSE(Frame().windowTitle().contains(QLatin1Char('*')));
  View().Tabs()->setCurrentIndex(1);
  Settle();
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("%1 * - OrvoINI").arg(soldierTitle));

  Trigger(orvoini::kIdSave);
  EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("城市"), QStringLiteral("兵种")}));
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("%1 - OrvoINI").arg(soldierTitle));
}

TEST_F(TabsTest, AFileThatCannotBeReadIsReportedAndGetsNoTab) {
  dir_.Write("Broken.ini", "[A]\r\nx=1\r\n");  // no column description can be inferred
  const std::string folder = dir_.File("Folder.ini");
  std::filesystem::create_directory(folder);
  // This file was never written, the next is a folder, and the third exists but can't be shown as
  // a table. The messages are checked in that same order.
  Open("Missing.ini");
  Open("Folder.ini");
  Open("Broken.ini");
  EXPECT_EQ(View().PageCount(), 0);
  const QStringList shown = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Missing.ini")));
  EXPECT_TRUE(shown[1].contains(QStringLiteral("文件夹")));
  EXPECT_TRUE(shown[2].contains(QStringLiteral("Broken.ini")));
}

}  // namespace
}  // namespace orvoini_test
