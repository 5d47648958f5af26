/*
 * Checks keyboard handling and geometry in the document windows and the record dialog. F6 is
 * followed from window to window, a cell too narrow for its text must offer it as a tool tip, the
 * multi-line editor must show its text without scrolling, and the dialog's grid must not scroll
 * sideways. Tests with data of their own write the file before the program opens it.
 */
#include <QAction>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>

#include "PelkIniFixture.h"
#include "newer/ui/CRecordGrid.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

using pelkini::CPelkIniView;

class PanesAndCellsTest : public PelkIniTest {
 protected:
  void Activate() {
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QApplication::processEvents();
  }

  // The key goes to whatever has the focus at that moment, which can be a cell editor inside the
  // list.
  void PressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
  }
};

// The panes of the frame are its document windows: F6 goes to the next one's list and
// Shift+F6 back, round the end, an edit in the list left behind is stored.
TEST_F(PanesAndCellsTest, F6AndShiftF6MoveTheKeyboardBetweenTheDocumentWindows) {
  // A third window is needed, because with two the next and the previous one are the same and F6
  // could not be told from Shift+F6.
  const std::string town = dir.Write("Town.ini", kCity);
  Start();
  CPelkIniView* city = Open(cityPath);
  CPelkIniView* table = Open(termTextPath);
  CPelkIniView* last = Open(town);
  Activate();
  last->setFocus();
  for (const int id : {57680, 57681}) {
    EXPECT_NE(Frame()->findChild<QAction*>(QString::number(id)), nullptr) << id;
  }
  struct Step {
    Qt::KeyboardModifiers modifiers;
    CPelkIniView* reached;
  };
  // From last, F6 wraps to city and goes on to table; Shift+F6 returns to city and wraps back to
  // last, and a final F6 wraps forward again.
  for (const Step& step : {Step{{}, city}, Step{{}, table}, Step{Qt::ShiftModifier, city},
                           Step{Qt::ShiftModifier, last}, Step{{}, city}}) {
    PressOnFocus(Qt::Key_F6, step.modifiers);
    EXPECT_EQ(View(), step.reached);
    EXPECT_EQ(QApplication::focusWidget(), step.reached);
  }

  Click(city, 0, 3);
  ASSERT_EQ(QApplication::focusWidget(), city->CellEditor());
  city->CellEditor()->selectAll();
  QTest::keyClicks(city->CellEditor(), Q("9"));
  PressOnFocus(Qt::Key_F6);
  EXPECT_TRUE(city->CellEditor()->isHidden());
  EXPECT_EQ(city->Document().Data()->GetField(0, "Gold", 0), "9");
  EXPECT_EQ(QApplication::focusWidget(), table);
}

TEST_F(PanesAndCellsTest, ACellThatCutsItsTextShowsItWholeAsToolTip) {
  const std::string longText = "123456789012345678901234567890<&>";
  dir.Write("City.ini", "[City1]\r\nNo = 3\r\nName = 1\r\nSoldier = 2\r\nGold = " + longText +
                            "\r\n[City2]\r\nNo = 1\r\nName = 2\r\nSoldier = 0\r\nGold = 7\r\n");
  Start(cityPath);
  CPelkIniView* view = View();
  QHelpEvent help(QEvent::ToolTip, view->visualRect(view->model()->index(0, 3)).center(),
                  view->viewport()->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(view->viewport(), &help);
  EXPECT_TRUE(QToolTip::isVisible());
  // The text ends in characters that are special in HTML, so the tip must be escaped or they would
  // be taken as markup.
  EXPECT_EQ(QToolTip::text().toStdString(),
            Qt::convertFromPlainText(QString::fromStdString(longText), Qt::WhiteSpaceNormal)
                .toStdString());
  QToolTip::hideText();

  auto tip = [view](int row, int column) {
    return view->model()->index(row, column).data(Qt::ToolTipRole);
  };
  EXPECT_FALSE(tip(1, 3).isValid());  // "7" shows whole
  EXPECT_FALSE(tip(0, 0).isValid());
  EXPECT_TRUE(tip(0, 3).isValid());
  view->horizontalHeader()->resizeSection(3, 600);  // wide enough now
  EXPECT_FALSE(tip(0, 3).isValid());
}

// The multi-line editor shows every line of the text without scrolling: explicit lines, lines
// that wrap at the editor's width, and a single line at the editor's font.
TEST_F(PanesAndCellsTest, TheMultiLineEditorIsTallEnoughForEveryLineItShows) {
  std::string wrapped;
  // Forty words make 270 characters without a break, which the editor's width is expected to wrap
  // into at least three lines.
  for (int i = 0; i < 40; ++i) wrapped += "word" + std::to_string(i) + " ";
  dir.Write("TermText.ini", kTermText + "String = 13003," + wrapped + "\r\nString = 13004,x\r\n");
  Start();
  CPelkIniView* view = Open(termTextPath);
  Activate();
  QPlainTextEdit* editor = view->TextEditor();
  struct Case {
    int row;
    int minimumLines;
  };
  for (const Case& c : {Case{0, 3}, Case{5, 3}, Case{6, 1}}) {
    SCOPED_TRACE(c.row);
    Click(view, c.row, 1);
    ASSERT_FALSE(editor->isHidden());
    const QRect cell = view->visualRect(view->model()->index(c.row, 1));
    const int lines = editor->document()->lineCount();
    EXPECT_GE(lines, c.minimumLines);
    // The scroll bar of a QPlainTextEdit counts lines, so a maximum of 0 means that no line is out
    // of sight.
    EXPECT_EQ(editor->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(editor->verticalScrollBar()->isVisible());
    // With three lines this asks for the cell's height plus 44: 4, and 20 for each of the two
    // further lines.
    EXPECT_GE(editor->height(), cell.height() + 4 + (lines - 1) * 20);
    EXPECT_EQ(editor->geometry().top(), cell.top() - 4);
    EXPECT_EQ(editor->width(), cell.width());
    view->EndEdit();
  }
  // Lines wrapped by the editor's width must not come back as breaks in the stored text.
  EXPECT_FALSE(Doc()->IsModified());
}

// Dialog 131 shows both of its columns whole beside a vertical scroll bar, at the dialog's font.
TEST_F(PanesAndCellsTest, TheRecordDialogIsWideEnoughForItsTwoColumns) {
  std::string wide = "[R1]\r\n";
  for (int i = 0; i < 30; ++i)
    wide += "Key" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
  for (const std::string& file : {cityPath, dir.Write("Wide.ini", wide)}) {
    SCOPED_TRACE(file);
    Start(file);
    View()->selectAll();
    bool seen = false;
    OnNextModal([&seen](QDialog* dialog) {
      seen = true;
      auto* grid =
          dialog->findChild<pelkini::CRecordGrid*>(QString::number(pelkini::kIdRecordGrid));
      ASSERT_NE(grid, nullptr);
      EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
      // The viewport leaves out the vertical scroll bar, so the right edge of column 1, 280 when
      // nothing is scrolled, must fit beside it.
      EXPECT_LE(grid->columnViewportPosition(1) + grid->columnWidth(1), grid->viewport()->width());
      EXPECT_EQ(grid->columnWidth(0), 150);
      EXPECT_EQ(grid->columnWidth(1), 130);
      EXPECT_LT(grid->geometry().right(), dialog->width());
      auto* ok = dialog->findChild<QPushButton*>(QString::number(pelkini::kIdOk));
      auto* cancel = dialog->findChild<QPushButton*>(QString::number(pelkini::kIdCancel));
      // The space left of OK must match that right of Cancel. In a dialog 300 wide, OK starting at
      // 50 needs Cancel to end near 250.
      EXPECT_NEAR(ok->geometry().left() + cancel->geometry().right(), dialog->width(), 3);
      cancel->click();
    });
    Trigger(pelkini::kIdModify);
    EXPECT_TRUE(seen);
    // Ends this program before the next turn starts one for the other file.
    app.reset();
  }
}

}  // namespace
}  // namespace pelkini_test
