#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace testsupport {

// What the message pane shows: a prompt shown over it, or else the pane's own text.
inline QString ShownStatusText(QMainWindow& window) {
  const QString prompt = window.statusBar()->currentMessage();
  if (!prompt.isEmpty()) return prompt;
  auto* pane = window.statusBar()->findChild<QLabel*>(QStringLiteral("messagePane"));
  return pane != nullptr ? pane->text() : QString();
}

// Opens every popup of the menu bar and of `extraMenus`, moves the mouse over each enabled item
// and checks that the status bar shows the item's own, non-empty prompt; every item, enabled or
// not, must have one. Returns how many items were hovered.
inline int ExpectPromptsWhileHovered(QMainWindow& window, const QList<QMenu*>& extraMenus = {}) {
  QList<QMenu*> menus = extraMenus;
  for (QAction* top : window.menuBar()->actions()) {
    if (top->menu() != nullptr) menus.append(top->menu());
  }
  int hovered = 0;
  for (int m = 0; m < menus.size(); ++m) {
    QMenu* menu = menus[m];
    for (QAction* action : menu->actions()) {
      if (action->menu() != nullptr) menus.append(action->menu());
    }
    // A menu ignores the pointer until it moves away from where it was when the menu opened; the
    // pointer waits on the status bar, away from the toolbar's buttons and their own prompts.
    QTest::mouseMove(window.statusBar(), window.statusBar()->rect().center());
    menu->popup(window.mapToGlobal(window.rect().center()));
    QApplication::processEvents();
    for (QAction* action : menu->actions()) {
      if (action->isSeparator() || action->menu() != nullptr || !action->isVisible()) continue;
      EXPECT_FALSE(action->statusTip().isEmpty()) << action->objectName().toStdString();
      if (!action->isEnabled()) continue;
      QTest::mouseMove(menu, menu->actionGeometry(action).center());
      QApplication::processEvents();
      EXPECT_EQ(ShownStatusText(window), action->statusTip()) << action->objectName().toStdString();
      ++hovered;
    }
    menu->hide();
    QApplication::processEvents();
  }
  return hovered;
}

// Moves the mouse over every button of the window's toolbars: each shows its command's prompt,
// and leaving it brings the message pane's text back. Returns how many buttons were hovered.
inline int ExpectToolbarPrompts(QMainWindow& window) {
  int hovered = 0;
  for (QToolBar* toolbar : window.findChildren<QToolBar*>()) {
    for (QAction* action : toolbar->actions()) {
      if (action->isSeparator()) continue;
      auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
      if (button == nullptr) continue;
      EXPECT_FALSE(action->statusTip().isEmpty()) << action->objectName().toStdString();
      const QString before = ShownStatusText(window);
      const QPointF centre = QRectF(button->rect()).center();
      QEnterEvent enter(centre, centre, button->mapToGlobal(centre));
      QApplication::sendEvent(button, &enter);
      EXPECT_EQ(ShownStatusText(window), action->statusTip()) << action->objectName().toStdString();
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(button, &leave);
      EXPECT_EQ(ShownStatusText(window), before) << action->objectName().toStdString();
      ++hovered;
    }
  }
  return hovered;
}

}  // namespace testsupport
