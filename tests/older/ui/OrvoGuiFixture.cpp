/*
 * Writes a small game into a temporary folder, starts the program on it and drives its window with
 * synthesized mouse, keyboard and input method events. SetUp only writes the files; a test calls
 * Start, which fills session_, and then Open to get the page that the cell helpers act on. The
 * accessors dereference session_, so they need a successful Start first. Input helpers finish with
 * Settle, so a test can check the result right after the call. TearDown uses up prepared answers
 * before it destroys the session.
 */
#include "OrvoGuiFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "common/FileDialog.h"
#include "common/GbkText.h"
#include "common/MessageBox.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/Startup.h"
#include "older/ui/TableModel.h"
#include "platform/PrivateProfile.h"

namespace orvoini_test {
namespace {

// A Garrison of 1 is shown with the text of 13001 and 2 with that of 13002, so the paste and find
// tests depend on these ids. The doubled backslash puts a backslash and an n into the file, not a
// line break.
std::string TextTableBytes() {
  using namespace bytes;
  return "[STRING]\r\n"
         "String = 12001," +
         kEastLakeBig5 +
         "\r\n"
         "String = 13001," +
         kPikemenBig5 +
         "\r\n"
         "String = 13002," +
         kLightHorseBig5 +
         "\r\n"
         // 擅長近戰\n防禦較高
         "String = 13501,\xBE\xD5\xAA\xF8\xAA\xF1\xBE\xD4\\n\xA8\xBE\xBF\x6D\xB8\xFB\xB0\xAA\r\n"
         // 奇襲
         "String = 23105,\xA9\x5F\xC5\xA7\r\n";
}

// Takes the path of the text table, not its contents. In the City.ini section the third column
// pairs its caption with the category SOLDIER, so its cells show soldier names. Float=5 matches
// the fifth column, Rate, which accepts decimals where Gold accepts only integers.
std::string SettingsBytes(const std::string& textTable) {
  using namespace bytes;
  return "[OrvoEdit]\r\n"
         "TermText=" +
         textTable +
         "\r\n"
         "\r\n[City.ini]\r\nCount=5\r\nString=2\r\nFloat=5\r\ntype=CITY\r\n"
         "City=" +
         kCityGbk +
         "\r\n"
         "1=ID\r\n2=Name\r\n3=" +
         kGarrisonGbk +
         ",SOLDIER\r\n4=Gold\r\n5=Rate\r\n"
         "\r\n[Soldier.ini]\r\nCount=4\r\nString=2\r\ntype=SOLDIER\r\n"
         "Soldier=" +
         kSoldierKindGbk +
         "\r\n"
         "1=ID\r\n2=Name\r\n3=Attack\r\n4=Special,superatk\r\n"
         "\r\n[Thing.ini]\r\nCount=3\r\nString=2\r\ntype=THING\r\n"
         "Thing=" +
         kThingGbk +
         "\r\n"
         "1=ID\r\n2=Name\r\n3=Price\r\n";
}

// The rows cover three cases of a name column: Garrison 1 shows a soldier's name, 0 shows 无 and an
// empty value shows nothing.
std::string CityBytes() {
  using namespace bytes;
  return "[City]\r\nID = 1\r\nName = " + kEastLakeBig5 +
         "\r\nGarrison = 1\r\nGold = 100\r\nRate = 0.5\r\n\r\n"
         "[City]\r\nID = 2\r\nName = " +
         kWestHillBig5 +
         "\r\nGarrison = 0\r\nGold = 200\r\nRate = 1.25\r\n\r\n"
         "[City]\r\nID = 3\r\nName = " +
         kLongBig5 + "\r\nGarrison =\r\nGold = 300\r\nRate = 2\r\n\r\n";
}

std::string SoldierBytes() {
  using namespace bytes;
  return "[Soldier]\r\nID = 1\r\nName = " + kPikemenBig5 + "\r\nAttack = 50\r\nSpecial = 105\r\n" +
         "[Soldier]\r\nID = 2\r\nName = " + kLightHorseBig5 +
         "\r\nAttack = 60\r\nSpecial = 205\r\n";
}

std::string ThingBytes() {
  return "[Thing]\r\nID = 1\r\nName = A\r\nPrice = 10\r\n"
         "[Thing]\r\nID = 2\r\nName = B\r\nPrice = 20\r\n";
}

}  // namespace

// Numbering starts at 1: the third record has ID 3, Name N3 and Gold 30. Zero rows give an empty
// string.
std::string ManyRowsFile(int rows) {
  std::string text;
  for (int i = 1; i <= rows; ++i) {
    text += "[Row]\r\nID = " + std::to_string(i) + "\r\nName = N" + std::to_string(i) +
            "\r\nGold = " + std::to_string(i * 10) + "\r\n";
  }
  return text;
}

std::string TraditionalTextsFile() {
  using namespace bytes;
  return "[Unit]\r\nID = 1\r\nName = " + kPikemenBig5 + "\r\nWeapon = " + kPikemenBig5 +
         "\r\nHair = \xBE\x76\r\nMen = 30\r\n"
         "[Unit]\r\nID = 2\r\nName = " +
         kLightHorseBig5 + "\r\nWeapon = " + kLongBig5 + "\r\nHair = \xA6\x5A\r\nMen = 40\r\n";
}

// Constructor and destructor are defined here because the header only forward declares Session,
// and destroying the unique_ptr member needs the complete type.
OrvoGuiTest::OrvoGuiTest() = default;
OrvoGuiTest::~OrvoGuiTest() = default;

void OrvoGuiTest::SetUp() {
  // Written first because the settings file has to carry its path.
  const std::string textTable = dir_.Write("TermText.ini", TextTableBytes());
  settingsPath_ = dir_.Write("OrvoIni.ini", SettingsBytes(textTable));
  dir_.Write("City.ini", CityBytes());
  dir_.Write("Soldier.ini", SoldierBytes());
  dir_.Write("Thing.ini", ThingBytes());
  common::MessageBox::TakeShownTexts();
}

void OrvoGuiTest::TearDown() {
  // Leftover answers are reported first, then used up by the dummy calls below. The queues are not
  // part of the fixture object, so a leftover would answer a question in the next test.
  EXPECT_EQ(common::MessageBox::PendingAnswers(), 0u) << "a queued answer was not asked for";
  EXPECT_EQ(common::FileDialog::PendingAnswers(), 0u) << "a queued file was not asked for";
  while (common::MessageBox::PendingAnswers() > 0) common::MessageBox::Inform(nullptr, {});
  while (common::FileDialog::PendingAnswers() > 0)
    common::FileDialog::GetOpenFileName(nullptr, {}, {}, {});
  common::MessageBox::TakeShownTexts();
  session_.reset();
  Settle();
}

void OrvoGuiTest::Start(const QString& file) {
  // The new session is built before the assignment destroys an old one. A test that restarts the
  // program resets session_ itself first.
  session_ = orvoini::StartSession(common::PathToQString(settingsPath_), file);
  session_->frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(session_->frame.get()));
  Settle();
}

orvoini::CMainFrame& OrvoGuiTest::Frame() { return *session_->frame; }
orvoini::COrvoINIView& OrvoGuiTest::View() { return *session_->frame->View(); }
orvoini::COrvoINIApp& OrvoGuiTest::App() { return session_->app; }
QAction* OrvoGuiTest::Action(int id) { return session_->frame->Action(id); }

void OrvoGuiTest::Trigger(int id) {
  QAction* action = Action(id);
  ASSERT_NE(action, nullptr) << id;
  action->trigger();
  Settle();
}

orvoini::CEditDialog* OrvoGuiTest::Open(const std::string& name) {
  Frame().OpenDocument(common::PathToQString(dir_.File(name)));
  Settle();
  // The result is whichever page is current once the load has settled; it is not looked up by
  // name.
  return View().PageAt(View().CurrentIndex());
}

orvoini::CEditDialog* OrvoGuiTest::Page(int index) { return View().PageAt(index); }

common::CListCtrlEx* OrvoGuiTest::GridOf(orvoini::CEditDialog* page) { return page->Grid(); }

QString OrvoGuiTest::CellText(orvoini::CEditDialog* page, int row, int column) {
  return page->Model()->index(row, column).data().toString();
}

// The raw bytes of the record, where CellText gives what the model displays: Garrison in row 0 is
// stored as 1 and shown as 长枪兵. A column past the record's values throws.
std::string OrvoGuiTest::StoredValue(orvoini::CEditDialog* page, int row, int column) {
  return page->Table().records.GetAt(row)->values.at(static_cast<size_t>(column));
}

void OrvoGuiTest::ClickCell(common::CListCtrlEx* grid, int row, int column,
                            Qt::KeyboardModifiers modifiers) {
  // visualRect is in viewport coordinates, so the click goes to the viewport and not to the grid.
  // Nothing scrolls here: the cell must already be in view.
  const QRect cell = grid->visualRect(grid->model()->index(row, column));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
  Settle();
}

void OrvoGuiTest::RightClickCell(orvoini::CEditDialog* page, int row, int column) {
  common::CListCtrlEx* grid = page->Grid();
  QPoint point = grid->visualRect(grid->model()->index(row, column)).center();
  // A negative row means the blank area under the rows: 5 pixels into the column and 3 above the
  // bottom edge. The rows must leave that area free.
  if (row < 0)
    point = QPoint(grid->columnViewportPosition(column) + 5, grid->viewport()->height() - 3);
  QTest::mousePress(grid->viewport(), Qt::RightButton, Qt::NoModifier, point);
  QTest::mouseRelease(grid->viewport(), Qt::RightButton, Qt::NoModifier, point);
  // Synthesized mouse presses do not produce a context menu event, which normally comes from the
  // window system, so it is sent by hand.
  QContextMenuEvent event(QContextMenuEvent::Mouse, point, grid->viewport()->mapToGlobal(point));
  QApplication::sendEvent(grid->viewport(), &event);
  Settle();
  // A popup left open would take the mouse and key events of the next step.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  Settle();
}

void OrvoGuiTest::MakeCurrent(common::CListCtrlEx* grid, int row, int column) {
  Frame().activateWindow();
  ClickCell(grid, row, column);
  if (grid->IsEditing()) QTest::keyClick(grid->EditBox(), Qt::Key_Escape);
  Settle();
}

void OrvoGuiTest::PasteAt(common::CListCtrlEx* grid, int row, int column, const QString& text) {
  QApplication::clipboard()->setText(text);
  MakeCurrent(grid, row, column);
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  Settle();
}

void OrvoGuiTest::TypeAndPress(common::CListCtrlEx* grid, const QString& text, Qt::Key key) {
  QLineEdit* editor = grid->EditBox();
  ASSERT_TRUE(editor->isVisible());
  editor->selectAll();
  // Simulated key clicks cover only plain characters. A text such as 150 is typed key by key,
  // while 南港 is committed in one piece through an input method event, as a Chinese input method
  // delivers it.
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    QTest::keyClicks(editor, text);
  } else {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(editor, &event);
  }
  QTest::keyClick(editor, key);
  Settle();
}

// Must be called before the action that opens the dialog, because a modal dialog blocks its
// caller. The timer keeps firing inside the dialog's own event loop and looks there for a visible
// dialog with that object name.
void OrvoGuiTest::WhenModal(const QString& name, std::function<void(QDialog*)> drive) {
  modalSeen_ = false;
  auto* timer = new QTimer;
  auto* waited = new int(0);
  QObject::connect(timer, &QTimer::timeout, [this, timer, waited, name, drive] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(widget);
      if (dialog != nullptr && dialog->isVisible() && dialog->objectName() == name) {
        // Polling ends before drive runs, since drive may process events itself and a further tick
        // would call it a second time.
        timer->stop();
        timer->deleteLater();
        delete waited;
        modalSeen_ = true;
        drive(dialog);
        return;
      }
    }
    // With a tick every 10 ms this gives up after about five seconds. modalSeen_ then stays false,
    // which is how the test learns that no dialog came.
    if (++*waited > 500) {
      timer->stop();
      timer->deleteLater();
      delete waited;
    }
  });
  timer->start(10);
}

void OrvoGuiTest::Settle() {
  QApplication::processEvents();
  // processEvents does not reliably carry out deleteLater when called outside an event loop, so
  // deferred deletions are sent explicitly. The second pass handles events that those deletions
  // cause.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

std::string OrvoGuiTest::Setting(const std::string& section, const std::string& key) {
  // The default tells an absent key from one with an empty value.
  return platform::GetProfileString(settingsPath_, section, key, "<missing>");
}

}  // namespace orvoini_test
