#include <QDir>
#include <filesystem>

#include "PelkIniFixture.h"
#include "platform/PrivateProfile.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

using pelkini::CPelkIniView;

// A second text table: 12001 is 洛陽 here.
const std::string kOtherTermText = "[STRING]\r\nString = 12001,\xAC\xA5\xB6\xA7\r\n";

TEST_F(PelkIniTest, ChoosingAnotherTextTableLeavesTheOldOneWithItsDocument) {
  Start(cityPath);
  CPelkIniView* city = View();
  CPelkIniView* oldView = Open(termTextPath);
  newer::SIniData* old = app->State().m_pTermText;
  ASSERT_EQ(oldView->Document().Data(), old);
  const std::string other = dir.Write("TermText.ini.new", kOtherTermText);

  common::FileDialog::QueueAnswer(QString::fromStdString(other));
  Trigger(pelkini::kIdTermText);
  newer::SIniData* chosen = app->State().m_pTermText;
  ASSERT_NE(chosen, nullptr);
  EXPECT_NE(chosen, old);
  EXPECT_EQ(oldView->Document().Data(), old);  // the document owns it now
  EXPECT_EQ(Cell(oldView, 1, 1), Q("长安"));
  EXPECT_EQ(Cell(city, 0, 1), Q("洛阳"));  // names come from the new table
  EXPECT_EQ(Frame()->MessageText(), QString::fromStdString(other));
  EXPECT_EQ(platform::GetProfileString(settingsPath, "PelkIni", "TermText", ""), other);
  EXPECT_TRUE(Frame()->Action(pelkini::kIdTermText)->isChecked());

  // Closing the old document frees its model; the new shared table stays.
  Frame()->ChildOf(&oldView->Document())->close();
  QApplication::processEvents();
  EXPECT_EQ(app->State().m_pTermText, chosen);
  EXPECT_EQ(Cell(View(), 0, 1), Q("洛阳"));
}

TEST_F(PelkIniTest, ChoosingAnOpenDocumentMakesItsModelTheTextTable) {
  Start();
  const std::string other = dir.Write("Other.ini", kOtherTermText);
  CPelkIniView* otherView = Open(other);
  CPelkIniView* city = Open(cityPath);
  common::FileDialog::QueueAnswer(QString::fromStdString(other));
  Trigger(pelkini::kIdTermText);
  EXPECT_EQ(app->State().m_pTermText, otherView->Document().Data());
  EXPECT_EQ(Cell(city, 0, 1), Q("洛阳"));
  // The settings file keeps the previous choice: nothing was read.
  EXPECT_EQ(platform::GetProfileString(settingsPath, "PelkIni", "TermText", ""), termTextPath);
  Frame()->ChildOf(&otherView->Document())->close();
  QApplication::processEvents();
  ASSERT_NE(app->State().m_pTermText, nullptr);  // outlives the document
  EXPECT_EQ(Cell(city, 0, 1), Q("洛阳"));
}

// A file that is not a text table, or cannot be read, is refused with a message that names it;
// the names in use stay, with their unsaved changes and without a question about them.
TEST_F(PelkIniTest, ARefusedTextTableKeepsThePreviousOne) {
  Start(cityPath);
  newer::SIniData* shared = app->State().m_pTermText;
  ASSERT_NE(shared, nullptr);
  const std::string missing = dir.File("TermText.ini.gone");
  const std::string notOpen = dir.Write("Town.ini", kCity);
  struct Case {
    std::string chosen;
    QString message;
    bool unsavedChanges;
  };
  const QString refused = Q("“%1”不是TermText文件，仍使用原来的TermText");
  const QString unreadable = Q("无法读取TermText文件“%1”");
  // City.ini is open as a document, Town.ini is not.
  for (const Case& c : {Case{cityPath, refused, false}, Case{notOpen, refused, false},
                        Case{missing, unreadable, false}, Case{dir.path(), unreadable, false},
                        Case{notOpen, refused, true}}) {
    SCOPED_TRACE(c.chosen);
    app->SetTermTextModified(c.unsavedChanges);
    common::FileDialog::QueueAnswer(QString::fromStdString(c.chosen));
    Trigger(pelkini::kIdTermText);
    EXPECT_EQ(common::MessageBox::TakeShownTexts(),
              QStringList{c.message.arg(QString::fromStdString(c.chosen))});
    EXPECT_EQ(app->State().m_pTermText, shared);
    EXPECT_EQ(app->State().m_strTermTextPath, termTextPath);
    EXPECT_EQ(app->TermTextModified(), c.unsavedChanges);
    EXPECT_TRUE(Frame()->Action(pelkini::kIdTermText)->isChecked());
    EXPECT_EQ(Cell(View(), 0, 1), Q("长安"));
    EXPECT_EQ(platform::GetProfileString(settingsPath, "PelkIni", "TermText", ""), termTextPath);
  }
}

// Started from another folder (one that holds a text table of its own), a relative path in the
// settings file still names the file beside the settings file.
TEST_F(PelkIniTest, ARelativeTextTablePathIsFoundBesideTheSettingsFile) {
  testsupport::TempDir elsewhere;
  elsewhere.Write("TermText.ini", kOtherTermText);
  std::filesystem::create_directories(dir.File("texts"));
  dir.Write("texts/TermText.ini", kTermText);
  struct WorkingFolder {
    QString started = QDir::currentPath();
    ~WorkingFolder() { QDir::setCurrent(started); }
  } restore;
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(elsewhere.path())));
  for (const std::string relative :
       {"TermText.ini", "texts/TermText.ini", "./texts/../TermText.ini"}) {
    SCOPED_TRACE(relative);
    dir.Write("Pelkini.ini", SettingsText(relative));
    Start(cityPath);
    EXPECT_EQ(Cell(View(), 0, 1), Q("长安"));
    EXPECT_TRUE(Frame()->Action(pelkini::kIdTermText)->isChecked());
    // Opened by its full path, the file is the shared text table itself.
    CPelkIniView* table = Open(dir.File(relative));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Document().Data(), app->State().m_pTermText);
    app.reset();
  }
}

TEST_F(PelkIniTest, CancellingTheFileDialogChangesNothing) {
  Start(cityPath);
  newer::SIniData* shared = app->State().m_pTermText;
  common::FileDialog::QueueAnswer(QString());
  Trigger(pelkini::kIdTermText);
  EXPECT_EQ(app->State().m_pTermText, shared);
}

}  // namespace
}  // namespace pelkini_test
