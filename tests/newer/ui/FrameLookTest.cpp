/*
 * Checks what the main window shows around its documents: status bar prompts while commands are
 * hovered, the icons of windows and toolbar buttons, and the lock indicators. Menus, toolbars and
 * labels are looked up by object name, which is a number in decimal form.
 */
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "PelkIniFixture.h"
#include "common/StatusPanes.h"
#include "newer/ui/PelkIniMenus.h"
#include "support/StatusPrompts.h"

namespace pelkini_test {
namespace {

using FrameLookTest = PelkIniTest;

TEST_F(FrameLookTest, EveryCommandShowsItsPromptWhileHoveredWithAndWithoutDocuments) {
  Start();
  EXPECT_GE(testsupport::ExpectPromptsWhileHovered(*Frame()), 3);
  ASSERT_NE(Open(cityPath), nullptr);
  Click(View(), 0, 1);
  View()->EndEdit();
  // Taken after the edit has ended and before the hovering starts, to be compared with the pane at
  // the end.
  const QString position = Frame()->MessageText();
  EXPECT_GE(testsupport::ExpectPromptsWhileHovered(
                *Frame(), {Frame()->findChild<QMenu*>(QStringLiteral("132"))}),
            10);
  EXPECT_GE(testsupport::ExpectToolbarPrompts(*Frame()), 5);
  // The position written before stays in the pane once the prompts are gone.
  EXPECT_EQ(testsupport::ShownStatusText(*Frame()), position);
}

TEST_F(FrameLookTest, WindowsAndClipboardButtonsHaveIconsOfTheirOwn) {
  Start();
  ASSERT_NE(Open(cityPath), nullptr);
  const QIcon own = pelkini::PelkIniMenus::ApplicationIcon();
  // QIcon has no equality operator, so the icons are drawn at 32 by 32 and their pixels compared.
  const QImage expected = own.pixmap(32, 32).toImage();
  EXPECT_EQ(Frame()->windowIcon().pixmap(32, 32).toImage(), expected);
  for (QMdiSubWindow* child : Frame()->MdiArea()->subWindowList()) {
    EXPECT_EQ(child->windowIcon().pixmap(32, 32).toImage(), expected);
  }
  auto* toolbar = Frame()->findChild<QToolBar*>(QStringLiteral("128"));
  ASSERT_NE(toolbar, nullptr);
  for (int id : {pelkini::kIdEditCut, pelkini::kIdEditCopy, pelkini::kIdEditPaste}) {
    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(Frame()->Action(id)));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_FALSE(button->icon().isNull()) << id;
  }
}

TEST_F(FrameLookTest, LockIndicatorsHiddenWhereTheStateIsUnknown) {
  Start();
  for (int id : {common::StatusPanes::kCapsIndicatorId, common::StatusPanes::kNumIndicatorId,
                 common::StatusPanes::kScrollIndicatorId}) {
    auto* indicator = Frame()->statusBar()->findChild<QLabel*>(QString::number(id));
    ASSERT_NE(indicator, nullptr) << id;
    // isHidden is true only for a widget that is hidden itself, so this does not pass merely
    // because a parent is not shown.
    EXPECT_TRUE(indicator->isHidden()) << id;
  }
}

}  // namespace
}  // namespace pelkini_test
