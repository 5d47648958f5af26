/*
 * Drives a find bar with real key and mouse events and checks what it shows and which signals it
 * sends. Each test builds a Window, opens the bar in find or replace mode, and reaches the inner
 * widgets by object name. Signal spies count the requests, so a key that asks for too much is
 * noticed as well as one that asks for nothing. The last test writes a picture instead of
 * comparing one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/FindBar.h"

namespace {

using common::FindBar;

// Gives null when no child has this name and type, so the object names inside the bar are part of
// what these tests rely on.
template <typename T>
T* Child(QWidget& bar, const char* name) {
  return bar.findChild<T*>(QString::fromLatin1(name));
}

// Types text as keys; QTest::keyClicks takes ASCII only.
void Type(QWidget* widget, const QString& text) {
  // Each character travels as the text of a key event with no key code. The loop goes by UTF-16
  // unit, so a character outside the basic plane would arrive as two events.
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The bar inside a window, as the programs put it over a grid.
struct Window {
  QWidget window;
  // Owned by the window as its parent, so it is not deleted here.
  FindBar* bar;

  Window() : bar(new FindBar(&window)) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(bar);
    layout->addStretch();
    window.resize(720, 120);
    window.show();
    // hasFocus() is true only in the active window; without this the focus checks would fail.
    QApplication::setActiveWindow(&window);
  }
};

TEST(FindBarTest, FindModeHidesTheReplaceRowAndReplaceModeShowsIt) {
  Window w;
  FindBar& bar = *w.bar;
  EXPECT_TRUE(bar.isHidden());
  auto* findText = Child<QLineEdit>(bar, "findText");
  auto* replaceText = Child<QLineEdit>(bar, "replaceText");
  auto* replaceAll = Child<QPushButton>(bar, "replaceAll");
  // Stops the test here, before the pointers are used below.
  ASSERT_TRUE(findText && replaceText && replaceAll);
  for (const char* name : {"findNext", "findPrevious", "findInColumn", "findClose"})
    EXPECT_NE(bar.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;

  bar.OpenFind();
  EXPECT_TRUE(bar.isVisible() && findText->isVisible());
  EXPECT_FALSE(replaceText->isVisible() || replaceAll->isVisible());
  EXPECT_FALSE(bar.ReplaceMode());
  EXPECT_TRUE(findText->hasFocus());

  Type(findText, QStringLiteral("刘备"));
  bar.OpenReplace();
  EXPECT_TRUE(replaceText->isVisible() && replaceAll->isVisible());
  EXPECT_TRUE(bar.ReplaceMode());
  // Opening again selects what was typed, so typing replaces it.
  EXPECT_EQ(findText->selectedText(), QStringLiteral("刘备"));
  // Tab goes from what to find to what replaces it.
  QTest::keyClick(findText, Qt::Key_Tab);
  EXPECT_TRUE(replaceText->hasFocus());
  bar.OpenFind();
  EXPECT_FALSE(replaceText->isVisible());
  QTest::keyClick(findText, Qt::Key_Tab);
  // With the replace row hidden, Tab must leave the find box and skip the replace box.
  EXPECT_FALSE(findText->hasFocus());
  EXPECT_FALSE(replaceText->hasFocus());
}

// Keys in the find box: Enter finds on, Shift+Enter back, Escape closes the bar; with an empty
// box nothing is asked for and the buttons are off.
TEST(FindBarTest, KeysAndButtonsSayWhatTheUserAskedFor) {
  Window w;
  FindBar& bar = *w.bar;
  bar.OpenReplace();
  auto* findText = Child<QLineEdit>(bar, "findText");
  QSignalSpy next(&bar, &FindBar::findNextRequested);
  QSignalSpy previous(&bar, &FindBar::findPreviousRequested);
  QSignalSpy replace(&bar, &FindBar::replaceAllRequested);
  QSignalSpy closed(&bar, &FindBar::closed);

  // The box is still empty, so Enter must not send a request.
  QTest::keyClick(findText, Qt::Key_Return);
  EXPECT_EQ(next.count(), 0);
  EXPECT_FALSE(Child<QPushButton>(bar, "findNext")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(bar, "replaceAll")->isEnabled());

  Type(findText, QStringLiteral("劉備"));
  QTest::keyClick(findText, Qt::Key_Return);
  QTest::keyClick(findText, Qt::Key_Enter);
  QTest::keyClick(findText, Qt::Key_Return, Qt::ShiftModifier);
  // Key_Return is the main key and Key_Enter the one on the keypad; both count, while the one with
  // Shift goes to the previous spy.
  ASSERT_EQ(next.count(), 2);
  EXPECT_EQ(next[0][0].toString(), QStringLiteral("劉備"));
  ASSERT_EQ(previous.count(), 1);
  EXPECT_EQ(previous[0][0].toString(), QStringLiteral("劉備"));

  QTest::mouseClick(Child<QPushButton>(bar, "findPrevious"), Qt::LeftButton);
  QTest::mouseClick(Child<QPushButton>(bar, "findNext"), Qt::LeftButton);
  EXPECT_EQ(previous.count(), 2);
  EXPECT_EQ(next.count(), 3);

  Type(Child<QLineEdit>(bar, "replaceText"), QStringLiteral("玄德"));
  QTest::mouseClick(Child<QPushButton>(bar, "replaceAll"), Qt::LeftButton);
  ASSERT_EQ(replace.count(), 1);
  EXPECT_EQ(replace[0][0].toString(), QStringLiteral("劉備"));
  EXPECT_EQ(replace[0][1].toString(), QStringLiteral("玄德"));
  // Still 3, the two Enter keys and one click: replacing all must not also ask for the next match.
  EXPECT_EQ(next.count(), 3);

  EXPECT_FALSE(bar.InSelectedColumn());
  QTest::mouseClick(Child<QCheckBox>(bar, "findInColumn"), Qt::LeftButton);
  EXPECT_TRUE(bar.InSelectedColumn());

  // Escape has to work from the replace box too, not only from the find box.
  QTest::keyClick(Child<QLineEdit>(bar, "replaceText"), Qt::Key_Escape);
  EXPECT_TRUE(bar.isHidden());
  EXPECT_EQ(closed.count(), 1);
  bar.OpenFind();
  QTest::keyClick(findText, Qt::Key_Escape);
  EXPECT_TRUE(bar.isHidden());
  bar.OpenFind();
  QTest::mouseClick(Child<QToolButton>(bar, "findClose"), Qt::LeftButton);
  EXPECT_TRUE(bar.isHidden());
  // One for each way of closing: Escape in the replace box, Escape in the find box, and the close
  // button.
  EXPECT_EQ(closed.count(), 3);
}

// A picture of the bar in replace mode, written beside the test program for a person to look at.
TEST(FindBarTest, ScreenshotOfTheReplaceMode) {
  Window w;
  w.bar->OpenReplace();
  w.bar->SetQuery(QStringLiteral("劉備"));
  Type(w.bar->findChild<QLineEdit*>(QStringLiteral("replaceText")), QStringLiteral("刘玄德"));
  const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/findbar.png");
  const QPixmap picture = w.window.grab();
  ASSERT_FALSE(picture.isNull());
  // Fails only if the file cannot be written, for instance in a read-only program folder; how the
  // bar looks is not checked.
  EXPECT_TRUE(picture.save(path));
}

}  // namespace
