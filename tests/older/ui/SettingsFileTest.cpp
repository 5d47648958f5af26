#include <QLineEdit>
#include <filesystem>

#include "OrvoGuiFixture.h"
#include "common/GbkText.h"
#include "common/MessageBox.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/Startup.h"
#include "older/ui/TableModel.h"
#include "platform/PrivateProfile.h"
#include "resources/orvoini/OrvoResources.h"
#include "support/FileOpenCounter.h"

namespace orvoini_test {
namespace {

// How the program takes what the settings file says, as a user's file may say it.
class SettingsFileTest : public OrvoGuiTest {};

TEST_F(SettingsFileTest, AQuotedTextTablePathFindsTheTable) {
  platform::WriteProfileString(settingsPath_, "OrvoEdit", "TermText",
                               "\"" + dir_.File("TermText.ini") + "\"");
  Start();
  orvoini::CEditDialog* page = Open("City.ini");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(CellText(page, 0, 2), QStringLiteral("长枪兵"));
}

// A table of 300 columns: its inferred "String" list is far longer than 259 bytes. After a restart
// every column is still a text column, so text typed into column 250 is saved as typed.
TEST_F(SettingsFileTest, AWideTableKeepsItsTextColumnsAfterARestart) {
  std::string record = "[R]\r\n";
  for (int i = 0; i < 300; ++i) record += "C" + std::to_string(i) + " = t\r\n";
  dir_.Write("Wide.ini", record + record + record);
  const auto edit = [this](int column, const QString& text) {
    orvoini::CEditDialog* page = Open("Wide.ini");
    ASSERT_NE(page, nullptr);
    common::CListCtrlEx* grid = GridOf(page);
    grid->scrollTo(grid->model()->index(0, column));
    Settle();
    ClickCell(grid, 0, column);
    ASSERT_TRUE(grid->IsEditing()) << column;
    EXPECT_EQ(grid->EditBox()->objectName(), QStringLiteral("1111"));
    TypeAndPress(grid, text, Qt::Key_Return);
    EXPECT_EQ(CellText(page, 0, column), text);
    Trigger(orvoini::kIdSave);
  };

  Start();
  edit(1, QStringLiteral("first"));
  session_.reset();
  Settle();
  Start();
  edit(250, QStringLiteral("late"));

  const std::string saved = testsupport::ReadBytes(dir_.File("Wide.ini"));
  const std::string first = saved.substr(0, saved.find("[R]", 1));
  EXPECT_NE(first.find("\r\nC1 = first\r\n"), std::string::npos) << first;
  EXPECT_NE(first.find("\r\nC250 = late\r\n"), std::string::npos) << first;
  EXPECT_NE(first.find("\r\nC299 = t\r\n"), std::string::npos) << first;
}

// A settings path that is a folder is named once at start; the program runs on with defaults.
TEST_F(SettingsFileTest, ASettingsFileThatCannotBeReadIsNamedOnceAtStart) {
  settingsPath_ = dir_.File("Folder.ini");
  std::filesystem::create_directory(settingsPath_);
  common::MessageBox::TakeShownTexts();
  Start();
  const QStringList shown = common::MessageBox::TakeShownTexts();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("无法读取设置文件“")));
  EXPECT_TRUE(shown[0].contains(QStringLiteral("它是一个文件夹")));
  EXPECT_TRUE(Frame().isVisible());
}

// Start-up and opening a table read the settings file once a batch, not once a setting: a table of
// 80 described columns costs as many reads of it as one of 2, so a huge settings line is read a
// few times rather than hundreds.
TEST_F(SettingsFileTest, StartUpReadsTheSettingsFileOnceABatchWhateverTheColumns) {
  std::string settings = testsupport::ReadBytes(settingsPath_);
  std::string narrow = "[R]\r\nA = 1\r\nB = 2\r\n";
  std::string wide = "[R]\r\n";
  settings += "[Narrow.ini]\r\nCount=2\r\n1=A\r\n2=B\r\n[Wide.ini]\r\nCount=80\r\n";
  for (int i = 1; i <= 80; ++i) {
    settings += std::to_string(i) + "=Caption" + std::to_string(i) + "\r\n";
    wide += "C" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
  }
  settingsPath_ = dir_.Write("OrvoIni.ini", settings);
  const std::string narrowPath = dir_.Write("Narrow.ini", narrow + narrow);
  const std::string widePath = dir_.Write("Wide.ini", wide + wide);

  const auto opensToStart = [this](const std::string& file) {
    testsupport::FileOpenCounter counter(settingsPath_);
    EXPECT_TRUE(counter.Watching());
    Start(common::PathToQString(file));
    const int opens = counter.Opens();
    session_.reset();
    Settle();
    return opens;
  };
  const int narrowOpens = opensToStart(narrowPath);
  const int wideOpens = opensToStart(widePath);
  EXPECT_GT(narrowOpens, 0);
  EXPECT_EQ(wideOpens, narrowOpens);

  Start(common::PathToQString(widePath));
  orvoini::CEditDialog* page = Page(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Model()->headerData(79, Qt::Horizontal).toString(), QStringLiteral("Caption80"));
  EXPECT_EQ(CellText(page, 1, 79), QStringLiteral("80"));
}

}  // namespace
}  // namespace orvoini_test
