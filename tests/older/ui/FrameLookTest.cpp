/*
 * Checks what the main window shows around its documents: the status-bar prompts of hovered
 * commands, the icons of the window and its clipboard buttons, and the lock-key indicators. Each
 * test starts the program through the shared fixture and finds widgets by object name, where the
 * toolbar and the indicators carry their number as text.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "OrvoGuiFixture.h"
#include "common/StatusPanes.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIView.h"
#include "resources/orvoini/OrvoResources.h"
#include "support/StatusPrompts.h"

namespace orvoini_test {
namespace {

using FrameLookTest = OrvoGuiTest;

TEST_F(FrameLookTest, EveryCommandShowsItsPromptWhileHovered) {
  Start();
  orvoini::CEditDialog* page = Open("City.ini");
  ASSERT_NE(page, nullptr);
  // A page must be open first: the LISTCTRL menu is looked up among the page's children.
  const int hovered = testsupport::ExpectPromptsWhileHovered(
      Frame(), {View().TabMenu(), page->findChild<QMenu*>(QStringLiteral("LISTCTRL"))});
  EXPECT_GE(hovered, 10);
  EXPECT_GE(testsupport::ExpectToolbarPrompts(Frame()), 5);
  // Once the menus are gone the idle text is back.
  EXPECT_EQ(testsupport::ShownStatusText(Frame()), orvoini::IdleStatusText());
}

TEST_F(FrameLookTest, WindowAndClipboardButtonsHaveIcons) {
  Start();
  EXPECT_FALSE(Frame().windowIcon().isNull());
  auto* toolbar = Frame().findChild<QToolBar*>(QStringLiteral("128"));
  ASSERT_NE(toolbar, nullptr);
  for (int id : {orvoini::kIdCut, orvoini::kIdCopy, orvoini::kIdPaste}) {
    QAction* action = Action(id);
    EXPECT_FALSE(action->icon().isNull()) << id;
    // Null when the action is not on this toolbar, so an action that has an icon but no button
    // fails here.
    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_FALSE(button->icon().isNull()) << id;
  }
}

// Offscreen the window system tells nothing about the lock keys: no indicator is shown as if
// it knew.
TEST_F(FrameLookTest, LockIndicatorsHiddenWhereTheStateIsUnknown) {
  Start();
  for (int id : {common::StatusPanes::kCapsIndicatorId, common::StatusPanes::kNumIndicatorId,
                 common::StatusPanes::kScrollIndicatorId}) {
    auto* indicator = Frame().statusBar()->findChild<QLabel*>(QString::number(id));
    ASSERT_NE(indicator, nullptr) << id;
    // Asks for the label's own hidden flag; isVisible would also be false while a parent is not
    // shown.
    EXPECT_TRUE(indicator->isHidden()) << id;
  }
}

}  // namespace
}  // namespace orvoini_test
