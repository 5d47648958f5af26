/*
 * Builds a small game in a temporary folder and drives the real application on it, so that UI
 * tests can act as a user would and then compare cells and saved bytes. SetUp writes the data
 * files; a test may rewrite them or redirect settingsPath until it calls Start, which creates the
 * application. Frame, View, Doc, Open and Trigger all go through that application and need Start
 * first.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "common/FileDialog.h"
#include "common/MessageBox.h"
#include "newer/data/SIniData.h"
#include "newer/ui/CChildFrame.h"
#include "newer/ui/CEditEx.h"
#include "newer/ui/CMainFrame.h"
#include "newer/ui/CPelkIniApp.h"
#include "newer/ui/CPelkIniDoc.h"
#include "newer/ui/CPelkIniView.h"
#include "support/TempDir.h"

namespace pelkini_test {

// A small game: a Big5 text table (長安 12001, 洛陽 12002, 步兵 13001, 騎兵 13002 and a
// three-line text with id 1), a Big5 city table and a GBK settings file naming both.
inline const std::string kTermText =
    "[STRING]\r\n"
    "String = 1,\xA4\xD1\xA4\x55\\n\xA4\xD1\xA4\x55\\nabc;note\r\n"
    "String = 12001,\xAA\xF8\xA6\x77;city\r\n"
    "String = 12002,\xAC\xA5\xB6\xA7\r\n"
    "String = 13001,\xA8\x42\xA7\x4C\r\n"
    "String = 13002,\xC3\x4D\xA7\x4C\r\n";

// The ids run 3, 1, 2 on purpose of neither file nor numeric order, and City1's name is followed
// by a tab and a note, so a save that sorts records or drops notes shows in the bytes.
inline const std::string kCity =
    "[City1]\r\nNo = 3\r\nName = 1\t;c\r\nSoldier = 2\r\nGold = 100\r\n\r\n"
    "[City2]\r\nNo = 1\r\nName = 2\r\nSoldier = 0\r\nGold = 0\r\n\r\n"
    "[City3]\r\nNo = 2\r\nName = 0\r\nSoldier = 1\r\nGold = 300\r\n\r\n";

// 编号 金钱 文字 名称 兵种 in GBK.
inline std::string SettingsText(const std::string& termTextPath) {
  // Ends with a line break, so a test can append sections of its own to the result.
  return "[PelkIni]\r\nTermText=" + termTextPath +
         "\r\n[Text]\r\nNo=\xB1\xE0\xBA\xC5,50\r\nGold=\xBD\xF0\xC7\xAE,70\r\n"
         "String=\xCE\xC4\xD7\xD6,300\r\n"
         "[City.ini]\r\nName= \xC3\xFB\xB3\xC6, 90, CITY\r\n"
         "Soldier= \xB1\xF8\xD6\xD6, 80, SOLDIER\r\n";
}

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Runs `act` on the next modal dialog as soon as it shows.
inline void OnNextModal(std::function<void(QDialog*)> act) {
  // Call this before the action that opens the dialog: a modal dialog blocks its caller, and the
  // timer fires inside the dialog's own event loop.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Stopped before `act` runs, since `act` may process events and would otherwise be entered
    // again; deleted later because this is the timer's own signal.
    timer->stop();
    timer->deleteLater();
    act(dialog);
  });
  timer->start();
}

class PelkIniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    termTextPath = dir.Write("TermText.ini", kTermText);
    cityPath = dir.Write("City.ini", kCity);
    settingsPath = dir.Write("Pelkini.ini", SettingsText(termTextPath));
    common::MessageBox::TakeShownTexts();
  }

  void TearDown() override {
    // Destroyed before the checks; an answer still queued then belongs to a question that was
    // never asked.
    app.reset();
    EXPECT_EQ(common::MessageBox::PendingAnswers(), 0u);
    EXPECT_EQ(common::FileDialog::PendingAnswers(), 0u);
  }

  void Start(const std::string& file = {}) {
    // The new application is built before the assignment destroys an old one, so a test that
    // starts again resets `app` first.
    app = std::make_unique<pelkini::CPelkIniApp>(QString::fromStdString(settingsPath));
    ASSERT_TRUE(app->InitInstance(QString::fromStdString(file)));
    QApplication::processEvents();
  }

  pelkini::CMainFrame* Frame() const { return app->MainFrame(); }
  pelkini::CPelkIniView* View() const { return Frame()->ActiveView(); }
  pelkini::CPelkIniDoc* Doc() const { return &View()->Document(); }

  pelkini::CPelkIniView* Open(const std::string& path) {
    pelkini::CPelkIniDoc* doc = Frame()->OpenDocumentFile(QString::fromStdString(path));
    QApplication::processEvents();
    if (!doc) return nullptr;
    return Frame()->ChildOf(doc)->View();
  }

  static QString Cell(pelkini::CPelkIniView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
  }

  static QString Caption(pelkini::CPelkIniView* view, int column) {
    return view->model()->headerData(column, Qt::Horizontal).toString();
  }

  static void Click(pelkini::CPelkIniView* view, int row, int column,
                    Qt::KeyboardModifiers modifiers = {}) {
    // The rectangle is in viewport coordinates, hence the click on the viewport; the cell must be
    // scrolled into view.
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
    QApplication::processEvents();
  }

  void Trigger(int id) {
    Frame()->Action(id)->trigger();
    QApplication::processEvents();
  }

  testsupport::TempDir dir;
  std::string termTextPath, cityPath, settingsPath;
  std::unique_ptr<pelkini::CPelkIniApp> app;
};

}  // namespace pelkini_test
