/*
 * Checks the status bar's lock key indicators and its message pane through the labels a user sees.
 * The key state comes from a callback the test supplies, so no real keyboard is needed; a key
 * event sent to the window only prompts the panes to ask again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "common/StatusPanes.h"

namespace {

using common::LockKeyState;
using common::StatusPanes;

// The indicators are found by object name, which is their id in decimal; findChild gives null when
// there is none, hence the assertion before they are used.
QLabel* Indicator(QMainWindow& window, int id) {
  return window.statusBar()->findChild<QLabel*>(QString::number(id));
}

// The indicators follow what the window system says after a key: lit when on, grey when off,
// hidden when it cannot tell.
TEST(StatusPanesTest, IndicatorsFollowTheLockKeysAfterEachKey) {
  QMainWindow window;
  LockKeyState state{.capsLock = true, .numLock = false, .scrollLock = std::nullopt};
  // The lambda holds `state` by reference, so the assignment further down is what the panes read
  // next.
  auto* panes = new StatusPanes(window, QStringLiteral("就绪"), [&state] { return state; });
  window.show();
  QLabel* caps = Indicator(window, StatusPanes::kCapsIndicatorId);
  QLabel* num = Indicator(window, StatusPanes::kNumIndicatorId);
  QLabel* scroll = Indicator(window, StatusPanes::kScrollIndicatorId);
  ASSERT_TRUE(caps && num && scroll);
  // isVisible is true only when the window is shown too, so show() has to come first.
  EXPECT_TRUE(caps->isVisible() && caps->isEnabled());
  EXPECT_TRUE(num->isVisible() && !num->isEnabled());
  EXPECT_TRUE(scroll->isHidden());

  state = {.capsLock = false, .numLock = true, .scrollLock = true};
  QKeyEvent press(QEvent::KeyPress, Qt::Key_NumLock, Qt::NoModifier);
  // Only Num Lock is pressed, yet all three indicators change: they follow the callback, not the
  // key.
  QApplication::sendEvent(&window, &press);
  QApplication::processEvents();
  EXPECT_FALSE(caps->isEnabled());
  EXPECT_TRUE(num->isEnabled());
  EXPECT_TRUE(scroll->isVisible() && scroll->isEnabled());
  EXPECT_EQ(panes->Message(), QStringLiteral("就绪"));
}

// A prompt covers the message pane only while it is shown.
TEST(StatusPanesTest, MessageReturnsAfterAPrompt) {
  QMainWindow window;
  auto* panes = new StatusPanes(window, QStringLiteral("就绪"), [] { return LockKeyState{}; });
  window.show();
  panes->SetMessage(QStringLiteral("City1:3,长安"));
  auto* pane = window.statusBar()->findChild<QLabel*>(QStringLiteral("messagePane"));
  ASSERT_NE(pane, nullptr);
  // QStatusBar hides its ordinary widgets while a temporary message shows and brings them back
  // when it is cleared.
  window.statusBar()->showMessage(QStringLiteral("保存活动文档"));
  EXPECT_TRUE(pane->isHidden());
  window.statusBar()->clearMessage();
  EXPECT_TRUE(pane->isVisible());
  EXPECT_EQ(pane->text(), QStringLiteral("City1:3,长安"));
}

}  // namespace
