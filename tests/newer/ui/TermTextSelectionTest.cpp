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

TEST_F(PelkIniTest, ChoosingADataFileAsTextTableFailsAndLeavesNone) {
  Start();
  common::FileDialog::QueueAnswer(QString::fromStdString(cityPath));
  Trigger(pelkini::kIdTermText);
  EXPECT_EQ(app->State().m_pTermText, nullptr);
  EXPECT_EQ(app->State().m_strTermTextPath, "NULL");
  EXPECT_EQ(Frame()->MessageText(), Q("NULL"));
  EXPECT_FALSE(Frame()->Action(pelkini::kIdTermText)->isChecked());
  EXPECT_EQ(Cell(Open(cityPath), 0, 1), Q("1"));
  EXPECT_EQ(platform::GetProfileString(settingsPath, "PelkIni", "TermText", ""), termTextPath);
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
