/*
 * Drives the PelkIni window through its menu commands and checks what becomes of unsaved edits
 * when a document is saved or closed, when the program quits, and when another program changes a
 * file underneath. Answers are queued before the action that asks, because the question is
 * answered while that action runs, and the texts shown are collected afterwards. TakeShownTexts
 * also empties the list, so tests call it to drop earlier messages before the step they examine.
 * Results are compared with the document's state and the bytes on disk, and for the text table
 * also with the copy the application shares, which can outlive its document.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "PelkIniFixture.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

using Answer = common::MessageBox::Answer;
using pelkini::CPelkIniView;

// Edits the Gold cell of the first row as a user would: a click opens the cell editor, setText
// replaces the whole value, and Return commits it. The change is in memory only until something
// saves the document.
void ChangeGold(PelkIniTest* test, CPelkIniView* view, const char* value) {
  (void)test;
  view->selectionModel()->clear();
  // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
  // view itself.
  const QRect cell = view->visualRect(view->model()->index(0, 3));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  view->CellEditor()->setText(QString::fromUtf8(value));
  QTest::keyClick(view->CellEditor(), Qt::Key_Return);
}

TEST_F(PelkIniTest, ClosingAModifiedDocumentAsksAndFollowsTheAnswer) {
  Start(cityPath);
  ChangeGold(this, View(), "111");
  ASSERT_TRUE(Doc()->IsModified());

  // Cancel keeps the document open and still modified, which is why the next close asks again.
  common::MessageBox::QueueAnswer(Answer::Cancel);
  Trigger(pelkini::kIdFileClose);
  EXPECT_EQ(Frame()->Documents().size(), 1u);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(), QStringList{Q("是否保存对 City.ini 的更改?")});

  common::MessageBox::QueueAnswer(Answer::Save);
  Trigger(pelkini::kIdFileClose);
  EXPECT_TRUE(Frame()->Documents().empty());
  EXPECT_NE(testsupport::ReadBytes(cityPath).find("Gold = 111\r\n"), std::string::npos);

  Open(cityPath);
  ChangeGold(this, View(), "222");
  common::MessageBox::QueueAnswer(Answer::Discard);
  Trigger(pelkini::kIdFileClose);
  EXPECT_TRUE(Frame()->Documents().empty());
  // The file still holds 111 from the save above. The text searched for has no line end, so 222 is
  // found in whatever way the line finishes.
  EXPECT_EQ(testsupport::ReadBytes(cityPath).find("Gold = 222"), std::string::npos);
}

TEST_F(PelkIniTest, QuittingAsksForEveryModifiedDocument) {
  Start(cityPath);
  ChangeGold(this, View(), "5");
  Open(termTextPath);
  // Drops what was shown so far, so that the count below covers only the two attempts to quit.
  common::MessageBox::TakeShownTexts();
  common::MessageBox::QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(Frame()->close());
  EXPECT_EQ(Frame()->Documents().size(), 2u);

  common::MessageBox::QueueAnswer(Answer::Save);
  EXPECT_TRUE(Frame()->close());
  EXPECT_EQ(common::MessageBox::TakeShownTexts().size(), 2);  // the text table was unchanged
  EXPECT_NE(testsupport::ReadBytes(cityPath).find("Gold = 5\r\n"), std::string::npos);
}

TEST_F(PelkIniTest, UnsavedTextTableChangesLeftByItsDocumentAreAskedAboutAtExit) {
  Start();
  CPelkIniView* view = Open(termTextPath);
  const QRect cell = view->visualRect(view->model()->index(1, 1));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  view->TextEditor()->setPlainText(Q("x"));
  view->EndEdit();
  ASSERT_TRUE(Doc()->IsModified());
  common::MessageBox::QueueAnswer(Answer::Discard);
  Trigger(pelkini::kIdFileClose);
  ASSERT_TRUE(Frame()->Documents().empty());
  // Discard closes the document but does not undo the edit in the shared table: entry 12001, the
  // second row, still reads x.
  ASSERT_EQ(app->State().m_pTermText->GetField(12001, "", 4), "x");  // still in use
  // The application remembers the change now that no document does, so that quitting can ask about
  // it.
  EXPECT_TRUE(app->TermTextModified());
  common::MessageBox::TakeShownTexts();

  // Reopened, the document shows the changes as its own again.
  view = Open(termTextPath);
  EXPECT_TRUE(Doc()->IsModified());
  common::MessageBox::QueueAnswer(Answer::Discard);
  Trigger(pelkini::kIdFileClose);

  common::MessageBox::QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(Frame()->close());
  common::MessageBox::QueueAnswer(Answer::Save);
  EXPECT_TRUE(Frame()->close());
  // The first close question was dropped above. These three are the close of the reopened
  // document, the quit that was cancelled and the quit that saved.
  EXPECT_EQ(common::MessageBox::TakeShownTexts(),
            (QStringList{Q("是否保存对 TermText.ini 的更改?"), Q("TermText被修改是否保存"),
                         Q("TermText被修改是否保存")}));
  // The test never typed ;city, so finding it after the new text shows that saving keeps the rest
  // of the line.
  EXPECT_NE(testsupport::ReadBytes(termTextPath).find("String = 12001,x;city\r\n"),
            std::string::npos);
}

TEST_F(PelkIniTest, AFailedSaveIsReportedAndKeepsTheDocumentModified) {
  Start(cityPath);
  ChangeGold(this, View(), "7");
  // The file has to go first, because a folder cannot be created under a name that a file holds.
  // Writing to the path then fails.
  std::filesystem::remove(cityPath);
  std::filesystem::create_directory(cityPath);  // the target is now a folder
  common::MessageBox::TakeShownTexts();
  EXPECT_FALSE(Frame()->SaveDocument(Doc()));
  EXPECT_TRUE(Doc()->IsModified());
  const QStringList shown = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(Q("无法保存文件"))) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(QString::fromStdString(cityPath)));

  // Closing asks; saving fails again, so the document stays open.
  common::MessageBox::QueueAnswer(Answer::Save);
  Trigger(pelkini::kIdFileClose);
  EXPECT_EQ(Frame()->Documents().size(), 1u);
  // Removes both the close question and the second failure message.
  common::MessageBox::TakeShownTexts();

  const std::string elsewhere = dir.File("Saved.ini");
  // Saving under another name succeeds with the edit that the failed saves kept, and the document
  // takes the new file's name as its title.
  common::FileDialog::QueueAnswer(QString::fromStdString(elsewhere));
  EXPECT_TRUE(Frame()->SaveDocumentAs(Doc()));
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Doc()->Title(), Q("Saved.ini"));
  EXPECT_NE(testsupport::ReadBytes(elsewhere).find("Gold = 7\r\n"), std::string::npos);
}

// Another program rewrote the data file after it was read: 保存 asks before writing over it, and
// closing with 保存 asks the same; each answer does what it says.
TEST_F(PelkIniTest, SavingOverAFileChangedByAnotherProgramAsksFirst) {
  struct Case {
    const char* what;
    bool closing;  // asked through the save question when closing, else by 保存
    Answer answer;
    bool writesEdit;
    size_t documentsAfter;
  };
  // Reload means two things: after a save command the document stays open and shows the other
  // program's data, while on closing the edit is dropped and the document goes away. Cancel leaves
  // the document open both ways.
  const Case cases[] = {
      {"save, overwrite", false, Answer::Overwrite, true, 1},
      {"save, reload", false, Answer::Reload, false, 1},
      {"save, cancel", false, Answer::Cancel, false, 1},
      {"close, overwrite", true, Answer::Overwrite, true, 0},
      {"close, keep theirs", true, Answer::Reload, false, 0},
      {"close, cancel", true, Answer::Cancel, false, 1},
  };
  // Gold is 999 here and 5 in the edit, so the bytes on disk tell whose version won.
  const std::string theirs = "[City1]\r\nNo = 3\r\nName = 1\r\nSoldier = 2\r\nGold = 999\r\n\r\n";
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier cases leave the edit or the other program's data in the file, so each case starts by
    // restoring it, before Open reads it.
    dir.Write("City.ini", kCity);
    Open(cityPath);
    ChangeGold(this, View(), "5");
    // This must come after Open and the edit, so that the file differs from what the document
    // read.
    dir.Write("City.ini", theirs);
    common::MessageBox::TakeShownTexts();
    // Answers are used in the order queued. Closing asks first whether to save, and only then
    // about the changed file.
    if (c.closing) common::MessageBox::QueueAnswer(Answer::Save);
    common::MessageBox::QueueAnswer(c.answer);
    Trigger(c.closing ? pelkini::kIdFileClose : pelkini::kIdFileSave);
    const QStringList asked = common::MessageBox::TakeShownTexts();
    ASSERT_FALSE(asked.isEmpty());
    // When closing, the save question comes first in the list, so the one about the changed file
    // is the last.
    EXPECT_TRUE(asked.last().startsWith(Q("“City.ini”在读入之后已被其他程序改动或替换。")));
    const std::string onDisk = testsupport::ReadBytes(cityPath);
    EXPECT_EQ(onDisk.find("Gold = 5\r\n") != std::string::npos, c.writesEdit);
    if (!c.writesEdit) {
      EXPECT_EQ(onDisk, theirs);
    }
    EXPECT_EQ(Frame()->Documents().size(), c.documentsAfter);
    if (c.answer == Answer::Reload && !c.closing) {
      EXPECT_FALSE(Doc()->IsModified());
      EXPECT_EQ(View()->model()->index(0, 3).data(Qt::EditRole).toString(), Q("999"));
    }
    // Closes what the case left open. An answer is queued only for a modified document, since an
    // unmodified one does not ask and the unused answer would go to the next case.
    while (!Frame()->Documents().empty()) {
      if (Doc()->IsModified()) common::MessageBox::QueueAnswer(Answer::Discard);
      Trigger(pelkini::kIdFileClose);
    }
    ASSERT_EQ(common::MessageBox::PendingAnswers(), 0u);
    common::MessageBox::TakeShownTexts();
  }
}

// Replaces the text of the second row, entry 12001, in the multi-line editor. EndEdit commits it
// without a key press, and pending events are handled before the caller goes on.
void EditTermText(CPelkIniView* view, const char* utf8) {
  const QRect cell = view->visualRect(view->model()->index(1, 1));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  view->TextEditor()->setPlainText(Q(utf8));
  view->EndEdit();
  QApplication::processEvents();
}

// Another program only touched the file, or wrote the same bytes again under its name: saving
// asks nothing, for a data file as for the shared text table.
TEST_F(PelkIniTest, SavingOverAFileOnlyTouchedAsksNothing) {
  for (const bool termText : {false, true}) {
    for (const bool replaced : {false, true}) {
      SCOPED_TRACE(std::string(termText ? "text table" : "data file") +
                   (replaced ? ", same bytes renamed over it" : ", touched"));
      const std::string& file = termText ? termTextPath : cityPath;
      // Both files are restored before Start, because the round before saved its edit into one of
      // them.
      dir.Write("TermText.ini", kTermText);
      dir.Write("City.ini", kCity);
      Start();
      CPelkIniView* view = Open(file);
      if (termText) {
        EditTermText(view, "长安城");
      } else {
        ChangeGold(this, view, "5");
      }
      // The edit is still only in memory, so these are the bytes the program read at the start.
      const std::string before = testsupport::ReadBytes(file);
      if (replaced) {
        // Renaming a copy over the file puts a different file with equal content under the same
        // name.
        dir.Write("copy", before);
        ASSERT_EQ(::rename(dir.File("copy").c_str(), file.c_str()), 0);
      } else {
        // Sets access and modification time to a fixed moment long past, which cannot match that
        // of a file just written. The content stays the same.
        const struct timespec later[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
      }
      common::MessageBox::TakeShownTexts();
      Trigger(pelkini::kIdFileSave);
      EXPECT_EQ(common::MessageBox::TakeShownTexts(), QStringList());
      // Shows that the save really wrote the edit, and did not stay silent by skipping the work.
      EXPECT_NE(testsupport::ReadBytes(file), before);
      EXPECT_FALSE(Doc()->IsModified());
      app.reset();
    }
  }
}

// The shared text table, which outlives its documents, is checked before it is written as a data
// file is: by 保存 in its window and by the question about its changes when quitting.
TEST_F(PelkIniTest, TheSharedTextTableAsksBeforeSavingOverAnotherProgramsChanges) {
  struct Case {
    const char* what;
    bool quitting;
    Answer answer;
    bool writesEdit;
  };
  const Case cases[] = {
      {"save, overwrite", false, Answer::Overwrite, true},
      {"save, reload", false, Answer::Reload, false},
      {"save, cancel", false, Answer::Cancel, false},
      {"quit, overwrite", true, Answer::Overwrite, true},
      {"quit, reload", true, Answer::Reload, false},
      {"quit, cancel", true, Answer::Cancel, false},
  };
  // 12001 is 洛陽 here.
  const std::string theirs = "[STRING]\r\nString = 1,a\r\nString = 12001,\xAC\xA5\xB6\xA7\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("TermText.ini", kTermText);
    Start();
    CPelkIniView* table = Open(termTextPath);
    EditTermText(table, "长安城");
    if (c.quitting) {
      common::MessageBox::QueueAnswer(Answer::Discard);
      Trigger(pelkini::kIdFileClose);  // the changes stay with the shared text table
    }
    dir.Write("TermText.ini", theirs);
    common::MessageBox::TakeShownTexts();
    // Quitting asks about the unsaved changes first, so Save has to be queued ahead of the answer
    // about the changed file.
    if (c.quitting) common::MessageBox::QueueAnswer(Answer::Save);
    common::MessageBox::QueueAnswer(c.answer);
    if (c.quitting) {
      // Reload lets the program quit as well, giving up the edit; only Cancel keeps the window
      // open.
      EXPECT_EQ(Frame()->close(), c.answer != Answer::Cancel);
    } else {
      Trigger(pelkini::kIdFileSave);
    }
    const QStringList asked = common::MessageBox::TakeShownTexts();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.last().startsWith(Q("“TermText.ini”在读入之后已被其他程序改动或替换。")));
    const std::string onDisk = testsupport::ReadBytes(termTextPath);
    EXPECT_EQ(onDisk != theirs, c.writesEdit);
    if (c.answer == Answer::Reload && !c.quitting) {
      // Read again: the names are the other program's, and the edits are gone.
      EXPECT_FALSE(Doc()->IsModified());
      EXPECT_EQ(Cell(View(), 1, 1), Q("洛阳"));
    }
    // After Cancel the edit is still unsaved. The application and the documents each keep a flag
    // for it, so both are cleared before the application is destroyed.
    if (c.answer == Answer::Cancel) {
      app->SetTermTextModified(false);
      for (pelkini::CPelkIniDoc* doc : Frame()->Documents()) doc->SetModifiedFlag(false);
    }
    app.reset();
    ASSERT_EQ(common::MessageBox::PendingAnswers(), 0u);
  }
}

// Another program rewrote an open file while the program is in the foreground: an unmodified
// document is offered to be read again at once, and is read after 是; a modified one is warned
// about and keeps its edit, and its save still asks before writing over the file.
TEST_F(PelkIniTest, AFileChangedUnderTheProgramIsOfferedForReloadOrWarnedAbout) {
  Start();
  Frame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
  Open(cityPath);
  QStringList asked;
  // qWaitFor calls this repeatedly while events run, for up to 10 seconds. The texts are added up
  // because each call to TakeShownTexts empties the list.
  const auto askedSomething = [&asked] {
    asked += common::MessageBox::TakeShownTexts();
    return !asked.isEmpty();
  };
  common::MessageBox::TakeShownTexts();

  // The answer has to be ready before the file changes, as the question may appear as soon as
  // events are handled.
  common::MessageBox::QueueAnswer(Answer::Yes);
  dir.Write("City.ini", "[City1]\r\nNo = 3\r\nName = 1\r\nSoldier = 2\r\nGold = 999\r\n\r\n");
  ASSERT_TRUE(QTest::qWaitFor(askedSomething, 10000));
  EXPECT_EQ(asked, QStringList{Q("“City.ini”已被其他程序改动。是否重新载入？")});
  EXPECT_EQ(View()->model()->index(0, 3).data(Qt::EditRole).toString(), Q("999"));
  EXPECT_FALSE(Doc()->IsModified());

  asked.clear();
  ChangeGold(this, View(), "5");
  dir.Write("City.ini", kCity);
  ASSERT_TRUE(QTest::qWaitFor(askedSomething, 10000));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(Q("“City.ini”已被其他程序改动。这里的修改尚未保存")));
  EXPECT_EQ(View()->model()->index(0, 3).data(Qt::EditRole).toString(), Q("5"));
  EXPECT_TRUE(Doc()->IsModified());
  common::MessageBox::QueueAnswer(Answer::Cancel);
  Trigger(pelkini::kIdFileSave);
  // value(0) gives an empty string for an empty list, so a missing question fails the check
  // instead of reading past the end.
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().value(0).startsWith(
      Q("“City.ini”在读入之后已被其他程序改动或替换。")));
  EXPECT_EQ(testsupport::ReadBytes(cityPath), kCity);
  Doc()->SetModifiedFlag(false);
}

}  // namespace
}  // namespace pelkini_test
