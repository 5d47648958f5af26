/*
 * Opens, saves and closes documents through the frame and checks what the user then sees:
 * captions, cells, titles, menus and messages. The application holds one text table, which
 * supplies the names shown in category columns and can also be opened as a document. Such a
 * document borrows the shared object, so neither closing it nor saving it under another name may
 * end the table's life. Files are told apart by what a path leads to and not by its spelling.
 */
#include <QFile>
#include <QMdiArea>
#include <QMenuBar>

#include "PelkIniFixture.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

using pelkini::CPelkIniView;

TEST_F(PelkIniTest, DataFileShowsColumnsFromSettingsAndNamesOfCategories) {
  Start(cityPath);
  CPelkIniView* view = View();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->model()->columnCount(), 4);
  EXPECT_EQ(Caption(view, 0), Q("编号"));  // "Text" section
  EXPECT_EQ(Caption(view, 1), Q("名称"));  // the file's own section, blanks removed
  EXPECT_EQ(Caption(view, 2), Q("兵种"));
  EXPECT_EQ(Caption(view, 3), Q("金钱"));
  EXPECT_EQ(view->horizontalHeader()->sectionSize(0), 50);
  EXPECT_EQ(view->horizontalHeader()->sectionSize(1), 90);
  EXPECT_EQ(view->Columns()[1].category, 1);
  ASSERT_EQ(view->model()->rowCount(), 3);
  // Category cells name the text table's entry, converted from Big5 to Simplified.
  EXPECT_EQ(Cell(view, 0, 0), Q("3"));
  EXPECT_EQ(Cell(view, 0, 1), Q("长安"));
  EXPECT_EQ(Cell(view, 0, 2), Q("骑兵"));
  EXPECT_EQ(Cell(view, 1, 1), Q("洛阳"));
  EXPECT_EQ(Cell(view, 1, 2), Q("0"));  // 0 stands for none: the stored value
  EXPECT_EQ(Cell(view, 2, 1), Q("0"));
  EXPECT_EQ(Cell(view, 2, 3), Q("300"));
  EXPECT_EQ(view->verticalHeader()->sectionSize(0), 19);
  EXPECT_EQ(Frame()->windowTitle(), Q("PelkIni - [City.ini]"));  // a maximised child
}

TEST_F(PelkIniTest, TextTableDocumentSharesTheApplicationsObject) {
  Start(cityPath);
  // Kept from before the table is opened, so that the later comparisons can tell the same object
  // from an equal copy.
  newer::SIniData* shared = app->State().m_pTermText;
  ASSERT_NE(shared, nullptr);
  CPelkIniView* view = Open(termTextPath);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Document().Data(), shared);
  EXPECT_EQ(Caption(view, 0), Q("编号"));
  EXPECT_EQ(Caption(view, 1), Q("文字"));
  EXPECT_EQ(view->horizontalHeader()->sectionSize(1), 300);
  EXPECT_EQ(Cell(view, 1, 0), Q("12001"));
  EXPECT_EQ(Cell(view, 1, 1), Q("长安"));
  EXPECT_EQ(Frame()->Documents().size(), 2u);

  Trigger(pelkini::kIdFileClose);
  EXPECT_EQ(Frame()->Documents().size(), 1u);
  EXPECT_EQ(app->State().m_pTermText, shared);  // outlives its document
  // Looks a name up again after the table's document is gone, which needs the table itself to be
  // alive and not just the pointer unchanged.
  EXPECT_EQ(Cell(View(), 0, 1), Q("长安"));
}

// The desktop hands every file the user chose at once: each opens in a window of its own.
TEST_F(PelkIniTest, EveryFileNamedAtStartOpens) {
  // The application is set up by hand here because InitInstance has to receive two paths at once.
  app = std::make_unique<pelkini::CPelkIniApp>(QString::fromStdString(settingsPath));
  ASSERT_TRUE(app->InitInstance(
      QStringList{QString::fromStdString(cityPath), QString::fromStdString(termTextPath)}));
  QApplication::processEvents();
  ASSERT_EQ(Frame()->Documents().size(), 2u);
  EXPECT_EQ(Frame()->Documents()[0]->Title(), QStringLiteral("City.ini"));
  // The file named last ends up as the active document.
  EXPECT_EQ(Doc()->Title(), QStringLiteral("TermText.ini"));
}

TEST_F(PelkIniTest, AnotherSpellingOfAnOpenFileActivatesItsDocument) {
  Start(cityPath);
  const std::string dotted = dir.path() + "/./City.ini";
  Open(termTextPath);
  EXPECT_EQ(Frame()->Documents().size(), 2u);
  Open(dotted);
  EXPECT_EQ(Frame()->Documents().size(), 2u);
  EXPECT_EQ(Doc()->Title(), Q("City.ini"));
  // On Unix this makes a symbolic link, so the new name leads to the same file.
  QFile::link(QString::fromStdString(termTextPath), QString::fromStdString(dir.File("Link.ini")));
  // Both documents are closed first; otherwise opening the link could just activate the table's
  // open document, and the borrowing would go untested.
  Trigger(pelkini::kIdFileClose);
  Trigger(pelkini::kIdFileClose);
  // A link to the text table is the text table: it borrows the shared object.
  CPelkIniView* linked = Open(dir.File("Link.ini"));
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(linked->Document().Data(), app->State().m_pTermText);
}

TEST_F(PelkIniTest, MenusFollowWhetherADocumentIsOpen) {
  Start();
  EXPECT_EQ(Frame()->menuBar()->actions().size(), 3);  // 文件 视图 帮助
  EXPECT_TRUE(Frame()->Action(pelkini::kIdTermText)->isChecked());
  EXPECT_FALSE(Frame()->Action(pelkini::kIdEditCut)->isEnabled());
  EXPECT_EQ(Frame()->Action(pelkini::kIdFileOpen)->text(), Q("打开(&O)...\tCtrl+O"));
  EXPECT_EQ(Frame()->Action(pelkini::kIdFileOpen)->shortcut(), QKeySequence(Q("Ctrl+O")));
  // The answer has to be queued before the command, which asks for a file name while Trigger runs.
  common::FileDialog::QueueAnswer(QString::fromStdString(cityPath));
  Trigger(pelkini::kIdFileOpen);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(Frame()->menuBar()->actions().size(), 5);  // 文件 编辑 视图 窗口 帮助
  EXPECT_EQ(Frame()->menuBar()->actions()[1]->text(), Q("编辑(&E)"));
  EXPECT_TRUE(Frame()->Action(pelkini::kIdRecentFirst)->text().endsWith(Q("City.ini")));
  Trigger(pelkini::kIdFileClose);
  QApplication::processEvents();
  EXPECT_EQ(Frame()->menuBar()->actions().size(), 3);
}

TEST_F(PelkIniTest, FilesThatCannotBeOpenedGiveAMessageAndNoDocument) {
  Start();
  // One path does not exist and the other is a directory, which exists but cannot be read as a
  // file. Each must give null and one message.
  for (const std::string& path : {dir.File("missing.ini"), dir.path()}) {
    EXPECT_EQ(Frame()->OpenDocumentFile(QString::fromStdString(path)), nullptr) << path;
  }
  EXPECT_TRUE(Frame()->Documents().empty());
  const QStringList shown = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(Q("missing.ini")));
}

TEST_F(PelkIniTest, ManyKeysGiveAColumnEach) {
  std::string wide = "[Wide1]\r\n";
  // Key and value carry the same number, so column 399 must show both K399 and 399; a shifted or
  // dropped column would break the pair. The keys have no caption in the settings, so their own
  // names are shown.
  for (int i = 0; i < 400; ++i)
    wide += "K" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
  Start(dir.Write("Wide.ini", wide));
  ASSERT_EQ(View()->model()->columnCount(), 400);
  EXPECT_EQ(Caption(View(), 399), Q("K399"));
  EXPECT_EQ(Cell(View(), 0, 399), Q("399"));
}

TEST_F(PelkIniTest, WithoutTextTableCategoryColumnsShowTheirValues) {
  // The settings are rewritten before Start, since the table is loaded from the path they name.
  // That file does not exist, so the shared pointer stays null and the name column falls back to
  // the stored 1 instead of 长安.
  settingsPath = dir.Write("Pelkini.ini", SettingsText(dir.File("none.ini")));
  Start(cityPath);
  EXPECT_EQ(app->State().m_pTermText, nullptr);
  EXPECT_FALSE(Frame()->Action(pelkini::kIdTermText)->isChecked());
  EXPECT_EQ(Cell(View(), 0, 1), Q("1"));
}

}  // namespace
}  // namespace pelkini_test

namespace pelkini_test {
namespace {

TEST_F(PelkIniTest, TextTableSavedUnderAnotherNameStaysSharedAndAlive) {
  Start(cityPath);
  newer::SIniData* shared = app->State().m_pTermText;
  pelkini::CPelkIniView* view = Open(termTextPath);
  // The frame asks for the new name through the file dialog, so the answer must be waiting before
  // SaveDocumentAs is called.
  common::FileDialog::QueueAnswer(QString::fromStdString(dir.File("Copy.ini")));
  ASSERT_TRUE(Frame()->SaveDocumentAs(&view->Document()));
  // The copy holds the table's bytes plus one line break that saving adds at the end.
  EXPECT_EQ(testsupport::ReadBytes(dir.File("Copy.ini")), kTermText + "\r\n");
  Trigger(pelkini::kIdFileClose);
  // Stops the test if the table was replaced, because the name read next depends on it.
  ASSERT_EQ(app->State().m_pTermText, shared);
  EXPECT_EQ(Cell(View(), 0, 1), Q("长安"));
}

}  // namespace
}  // namespace pelkini_test
