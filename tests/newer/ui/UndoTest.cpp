/*
 * Drives undo and redo through the running frame: a test opens documents, edits cells or runs
 * commands, triggers the undo and redo actions, and then reads the list, the menu texts, the
 * window title or the saved bytes. The fixture's helpers perform one user action each, so the
 * tests can read as sequences of steps. Answers to message boxes and handlers for modal dialogs
 * have to be queued before the action that opens them. Besides the plain round trips, the tests
 * cover the modified mark, a text table shared by several documents, the keyboard, the toolbar and
 * the signals of the list's model.
 */
#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolBar>

#include "PelkIniFixture.h"
#include "newer/ui/CRecordGrid.h"
#include "newer/ui/DocumentTableModel.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

using Answer = common::MessageBox::Answer;
using pelkini::CPelkIniView;

// 刘备 and 酶 in GBK; 酶 has no Big5 form.
const std::string kGbkFile = "[A1]\r\nNo = 1\r\nName = \xC1\xF5\xB1\xB8\xC3\xB8\r\n\r\n";

// The helpers are public because the change functions in the case table are plain function
// pointers: they capture nothing and reach the fixture through the UndoTest& they are given.
class UndoTest : public PelkIniTest {
 public:
  void Command(int id) { Trigger(id); }

  // A menu item's text as the user reads it: without access key and shortcut.
  QString MenuText(int id) const {
    // Cuts at the tab first, then removes the access key in brackets: a text like "撤消(&U)\tCtrl+Z"
    // would become "撤消".
    return Frame()
        ->Action(id)
        ->text()
        .section(QLatin1Char('\t'), 0, 0)
        .remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  }
  bool Enabled(int id) const { return Frame()->Action(id)->isEnabled(); }

  // The click has to come first, since it opens the editor that CellEditor() returns. Return
  // commits the text, and the event loop then runs once so that pending updates are done before a
  // test reads the list.
  static void EditCell(CPelkIniView* view, int row, int column, const QString& text) {
    Click(view, row, column);
    view->CellEditor()->setText(text);
    QTest::keyClick(view->CellEditor(), Qt::Key_Return);
    QApplication::processEvents();
  }
  // Like EditCell, but for the text table's editor, where EndEdit() commits the text instead of a
  // key press.
  static void EditText(CPelkIniView* view, int row, int column, const QString& text) {
    Click(view, row, column);
    view->TextEditor()->setPlainText(text);
    view->EndEdit();
    QApplication::processEvents();
  }
  // 修改 on the first two rows, setting 金钱 (the record grid's row 3).
  void ModifyGold(CPelkIniView* view, const QString& gold) {
    // Starts from an empty selection, so that the command sees exactly the two rows added below
    // and the step is named "修改 2 行".
    view->selectionModel()->clear();
    for (const int row : {0, 1}) {
      view->selectionModel()->select(view->model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The handler is registered before the command is triggered, because the dialog is modal and
    // has to be filled in while Trigger is still running.
    OnNextModal([gold](QDialog* dialog) {
      auto* grid = dialog->findChild<pelkini::CRecordGrid*>(Q("1001"));
      grid->BeginTextEdit(3, 1);
      grid->EditBox()->setText(gold);
      dialog->findChild<QPushButton*>(Q("1"))->click();
    });
    Trigger(pelkini::kIdModify);
  }

  // Flattens the cells row by row, so comparing two results also notices rows that changed places
  // when the file was sorted again.
  static QStringList Shown(CPelkIniView* view) {
    QStringList cells;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      for (int column = 0; column < view->model()->columnCount(); ++column) {
        cells.append(Cell(view, row, column));
      }
    }
    return cells;
  }
  // Saves the active document, so path must be that document's file. A failed save is recorded but
  // does not stop the test; the bytes on disk are returned either way.
  std::string Save(const std::string& path) {
    EXPECT_TRUE(Frame()->SaveDocument(Doc()));
    return testsupport::ReadBytes(path);
  }
};

// Every kind of change is one step: undone, the saved file has the bytes saved before it and
// the list shows what it showed; redone, the bytes of the change come back.
TEST_F(UndoTest, EveryChangeUndoesToTheBytesSavedBeforeItAndRedoes) {
  enum File { kCityFile, kTextTable, kGbk };
  struct Case {
    const char* what;
    File file;
    // A plain function pointer, which is why the lambdas below take the fixture and the view as
    // arguments.
    void (*change)(UndoTest&, CPelkIniView*);
    // The name the step must carry in the menu, after "撤消 " or "重做 ".
    const char* step;
    bool asked;  // whether the user is asked before a character becomes "?" (and says yes)
  };
  // The changes to column 0 also move rows, so undoing them must bring back the old order as well
  // as the old value. In the "?" case 酶 cannot be stored, so "1酶" becomes "1?" once the user
  // agrees.
  const Case cases[] = {
      {"cell", kCityFile, [](UndoTest&, CPelkIniView* v) { EditCell(v, 0, 3, Q("250")); },
       "编辑 金钱", false},
      {"first column, file sorted again", kCityFile,
       [](UndoTest&, CPelkIniView* v) { EditCell(v, 0, 0, Q("9")); }, "编辑 编号", false},
      {"cell storing ? after the question", kCityFile,
       [](UndoTest&, CPelkIniView* v) { EditCell(v, 0, 3, Q("1酶")); }, "编辑 金钱", true},
      {"text table entry", kTextTable,
       [](UndoTest&, CPelkIniView* v) { EditText(v, 1, 1, Q("长安城")); }, "编辑 文字", false},
      {"text table id, file sorted again", kTextTable,
       [](UndoTest&, CPelkIniView* v) { EditText(v, 1, 0, Q("13005")); }, "编辑 编号", false},
      {"修改 on two rows", kCityFile,
       [](UndoTest& t, CPelkIniView* v) { t.ModifyGold(v, Q("777")); }, "修改 2 行", false},
      {"繁体->简体", kTextTable,
       [](UndoTest& t, CPelkIniView*) { t.Command(pelkini::kIdToSimplified); }, "繁体->简体",
       false},
      {"简体->繁体 losing a character", kGbk,
       [](UndoTest& t, CPelkIniView*) { t.Command(pelkini::kIdToTraditional); }, "简体->繁体",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string gbkPath = dir.Write("Gbk.ini", kGbkFile);
    const std::string path = c.file == kCityFile    ? cityPath
                             : c.file == kTextTable ? termTextPath
                                                    : gbkPath;
    Start();
    CPelkIniView* view = Open(path);
    ASSERT_NE(view, nullptr);
    // The baseline is what a save of the unchanged document writes, not the file as it was found.
    // Differences that come from the writer alone therefore cannot disturb the comparison after
    // undo.
    const std::string before = Save(path);
    const QStringList shownBefore = Shown(view);
    EXPECT_FALSE(Enabled(pelkini::kIdEditUndo));
    EXPECT_EQ(MenuText(pelkini::kIdEditUndo), Q("撤消"));

    // Queued before the change, because the question comes up while the edit is being committed.
    if (c.asked) common::MessageBox::QueueAnswer(Answer::Yes);
    c.change(*this, view);
    // One message is expected in two situations: the question before a "?" is stored, and the
    // conversion of the GBK file, which loses 酶 and reports it without an answer being queued.
    EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), c.asked || c.file == kGbk ? 1 : 0);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Enabled(pelkini::kIdEditUndo));
    EXPECT_FALSE(Enabled(pelkini::kIdEditRedo));
    EXPECT_EQ(MenuText(pelkini::kIdEditUndo), Q("撤消 ") + Q(c.step));
    // This save falls between the change and its undo, so the step has to survive saving.
    const std::string after = Save(path);
    EXPECT_NE(after, before);

    Trigger(pelkini::kIdEditUndo);
    EXPECT_EQ(Shown(view), shownBefore);
    // Undo is disabled after a single undo, which shows that the change was recorded as one step,
    // even when it touched two rows or a whole table.
    EXPECT_FALSE(Enabled(pelkini::kIdEditUndo));
    EXPECT_EQ(MenuText(pelkini::kIdEditRedo), Q("重做 ") + Q(c.step));
    EXPECT_EQ(Save(path), before);

    Trigger(pelkini::kIdEditRedo);
    EXPECT_FALSE(Enabled(pelkini::kIdEditRedo));
    // With nothing left to redo, the menu text falls back to the bare verb.
    EXPECT_EQ(MenuText(pelkini::kIdEditRedo), Q("重做"));
    EXPECT_EQ(Save(path), after);
    // Drops this case's app before the next case calls Start() again.
    app.reset();
  }
}

// Answering No abandons the whole edit: the question was shown once, but no step is recorded and
// the document stays unmodified.
TEST_F(UndoTest, NoToTheQuestionBeforeAQuestionMarkLeavesNothingToUndo) {
  Start(cityPath);
  common::MessageBox::QueueAnswer(Answer::No);
  EditCell(View(), 0, 3, Q("1酶"));
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 1);
  EXPECT_FALSE(Enabled(pelkini::kIdEditUndo));
  EXPECT_FALSE(Doc()->IsModified());
}

// The modified mark (" *" in the title, the question on closing) follows the saved step.
TEST_F(UndoTest, TheModifiedMarkFollowsTheSavedStep) {
  Start(cityPath);
  CPelkIniView* view = View();
  struct Step {
    const char* what;
    // A std::function, since these lambdas capture the view.
    std::function<void()> act;
    bool modified;
  };
  // The steps run in order on one document, each from the state the last one left. Call the opened
  // state 0, the edit to 250 state 1 and the edit to 300 state 2. The first save marks 2 as saved,
  // so undoing to 1 is modified and redoing to 2 is not. Undoing both reaches 0, which now counts
  // as modified because the file holds 300. Saving there moves the mark to 0, so redoing to 1 is
  // modified and undoing to 0 is not.
  const Step steps[] = {
      {"edit", [&] { EditCell(view, 0, 3, Q("250")); }, true},
      {"undo to the opened state", [&] { Trigger(pelkini::kIdEditUndo); }, false},
      {"redo", [&] { Trigger(pelkini::kIdEditRedo); }, true},
      {"second edit", [&] { EditCell(view, 0, 3, Q("300")); }, true},
      {"save", [&] { Trigger(pelkini::kIdFileSave); }, false},
      {"undo past the save", [&] { Trigger(pelkini::kIdEditUndo); }, true},
      {"redo to the save", [&] { Trigger(pelkini::kIdEditRedo); }, false},
      {"undo both", [&] { Trigger(pelkini::kIdEditUndo), Trigger(pelkini::kIdEditUndo); }, true},
      {"save the opened state", [&] { Trigger(pelkini::kIdFileSave); }, false},
      {"redo once", [&] { Trigger(pelkini::kIdEditRedo); }, true},
      {"undo to that save", [&] { Trigger(pelkini::kIdEditUndo); }, false},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(Doc()->IsModified(), step.modified) << step.what;
    EXPECT_EQ(Frame()->ActiveChild()->windowTitle(),
              step.modified ? Q("City.ini *") : Q("City.ini"))
        << step.what;
  }
  // The last save was made in the opened state, so the file must not hold the edited value.
  EXPECT_EQ(testsupport::ReadBytes(cityPath).find("Gold = 250"), std::string::npos);
  Trigger(pelkini::kIdFileClose);  // nothing to ask
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
  EXPECT_TRUE(Frame()->Documents().empty());
}

// The shared text table keeps its steps when its document closes: opened again, its change can
// be taken back, and the names of the other documents follow.
TEST_F(UndoTest, TheSharedTextTableKeepsItsStepsAcrossItsDocument) {
  Start(cityPath);
  CPelkIniView* city = View();
  CPelkIniView* table = Open(termTextPath);
  EditText(table, 1, 1, Q("长安城"));
  EXPECT_EQ(Cell(city, 0, 1), Q("长安城"));
  EXPECT_FALSE(Enabled(pelkini::kIdEditUndo) && Frame()->ActiveView() == city);
  // Discard closes the document without saving, yet the change stays in the shared table, as the
  // reopened document shows below.
  common::MessageBox::QueueAnswer(Answer::Discard);
  Trigger(pelkini::kIdFileClose);
  ASSERT_EQ(Frame()->Documents().size(), 1u);
  EXPECT_FALSE(Enabled(pelkini::kIdEditUndo));  // the city's own stack is empty

  table = Open(termTextPath);
  // The reopened document is modified at once, because the table still differs from its file.
  // Undoing the kept step brings it back to the saved state and clears the mark.
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(MenuText(pelkini::kIdEditUndo), Q("撤消 编辑 文字"));
  Trigger(pelkini::kIdEditUndo);
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Cell(table, 1, 1), Q("长安"));
  // The city list shows the name from the shared table, so the undo made in the other document
  // must reach it too.
  EXPECT_EQ(Cell(city, 0, 1), Q("长安"));
}

// The keys work where the user is, in the list: Ctrl+Z takes back, Ctrl+Y and Ctrl+Shift+Z do
// again.
TEST_F(UndoTest, ShortcutsInTheListUndoAndRedo) {
  Start(cityPath);
  Frame()->activateWindow();
  // Keyboard focus depends on the window being active, so the test stops here if activation fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
  CPelkIniView* view = View();
  EditCell(view, 0, 3, Q("250"));
  struct Key {
    Qt::KeyboardModifiers modifiers;
    const char* gold;
  };
  // The opened value is 100 and the edit makes it 250. Ctrl+Z gives 100, Ctrl+Shift+Z gives 250
  // and Ctrl+Z gives 100 again, which leaves a step for Ctrl+Y to redo.
  const Key keys[] = {{Qt::ControlModifier, "100"},
                      {Qt::ControlModifier | Qt::ShiftModifier, "250"},
                      {Qt::ControlModifier, "100"}};
  for (const Key& key : keys) {
    // Focus is put on the list itself, so the key does not go to a text editor that handles Ctrl+Z
    // on its own.
    view->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), view);
    QTest::keyClick(view, Qt::Key_Z, key.modifiers);
    QApplication::processEvents();
    EXPECT_EQ(Cell(view, 0, 3), Q(key.gold)) << key.modifiers.toInt();
  }
  QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(Cell(view, 0, 3), Q("250"));
}

TEST_F(UndoTest, RedoIsInTheEditMenuAfterUndoAndOnTheToolbar) {
  Start(cityPath);
  QAction* undo = Frame()->Action(pelkini::kIdEditUndo);
  QAction* redo = Frame()->Action(pelkini::kIdEditRedo);
  ASSERT_NE(redo, nullptr);
  EXPECT_EQ(redo->objectName(), Q("57644"));
  EXPECT_EQ(redo->statusTip(), Q("重做上次撤消的操作"));
  QMenu* edit = nullptr;
  // An action lists everything it was added to, the toolbar included; the cast picks out the menu.
  for (QObject* owner : undo->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(owner)) edit = menu;
  }
  ASSERT_NE(edit, nullptr);
  const QList<QAction*> items = edit->actions();
  // indexOf gives -1 for a missing action. Requiring at least 1 keeps the next check from passing
  // with undo missing and redo first, where -1 + 1 would equal 0.
  ASSERT_GE(items.indexOf(redo), 1);
  EXPECT_EQ(items.indexOf(redo), items.indexOf(undo) + 1);
  auto* toolBar = Frame()->findChild<QToolBar*>(Q("128"));
  ASSERT_NE(toolBar, nullptr);
  for (QAction* action : {undo, redo}) {
    EXPECT_TRUE(toolBar->actions().contains(action)) << action->objectName().toStdString();
    EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
  }
}

// The list's model answers setData, reports every change and keeps Qt's rules through edits,
// undo, redo, conversion and 刷新.
TEST_F(UndoTest, TheListModelPassesTheModelTester) {
  for (const std::string& path : {cityPath, termTextPath}) {
    SCOPED_TRACE(path);
    Start(path);
    QAbstractItemModel* model = View()->model();
    // Created before the first change so that it watches all that follow. In Fatal mode a broken
    // model rule ends the program instead of only being logged.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    const QModelIndex cell = model->index(1, 1);
    EXPECT_TRUE(model->flags(cell) & Qt::ItemIsEditable);
    const QString was = model->data(cell, Qt::EditRole).toString();
    ASSERT_TRUE(model->setData(cell, Q("12002")));
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(model->data(cell, Qt::EditRole).toString(), Q("12002"));
    // The step is named after the edited column.
    EXPECT_EQ(MenuText(pelkini::kIdEditUndo),
              path == cityPath ? Q("撤消 编辑 名称") : Q("撤消 编辑 文字"));
    EXPECT_FALSE(model->setData(cell, Q("12002")));  // nothing changes: no step
    // Emptied so that the next check sees only the signals sent by the undo.
    changed.clear();
    Trigger(pelkini::kIdEditUndo);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(model->data(cell, Qt::EditRole).toString(), was);
    // From here to the refresh there are no expectations of its own: the model tester does the
    // checking while the commands run.
    Trigger(pelkini::kIdEditRedo);
    Trigger(pelkini::kIdToSimplified);
    Trigger(pelkini::kIdEditUndo);
    Trigger(pelkini::kIdRefresh);
    // Takes away any messages the conversion and the refresh showed, so they are not left over for
    // the next path.
    common::MessageBox::TakeShownTexts();
    app.reset();
  }
}

}  // namespace
}  // namespace pelkini_test
