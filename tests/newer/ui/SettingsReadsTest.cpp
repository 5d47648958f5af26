#include "PelkIniFixture.h"
#include "support/FileOpenCounter.h"

namespace pelkini_test {
namespace {

// Start-up and opening a table read the settings file once a batch, not once a setting: a table of
// 80 columns (two settings a column) costs as many reads of it as one of 2, so a huge settings
// line is read a few times rather than hundreds.
TEST_F(PelkIniTest, StartUpReadsTheSettingsFileOnceABatchWhateverTheColumns) {
  std::string settings = SettingsText(termTextPath) + "[Wide.ini]\r\n";
  std::string narrow = "[R]\r\nA = 1\r\nB = 2\r\n";
  std::string wide = "[R]\r\n";
  for (int i = 1; i <= 80; ++i) {
    settings += "C" + std::to_string(i) + "=Caption" + std::to_string(i) + ",60\r\n";
    wide += "C" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
  }
  settingsPath = dir.Write("Pelkini.ini", settings);
  const std::string narrowPath = dir.Write("Narrow.ini", narrow + narrow);
  const std::string widePath = dir.Write("Wide.ini", wide + wide);

  const auto opensToStart = [this](const std::string& file) {
    testsupport::FileOpenCounter counter(settingsPath);
    EXPECT_TRUE(counter.Watching());
    Start(file);
    const int opens = counter.Opens();
    app.reset();
    QApplication::processEvents();
    return opens;
  };
  const int narrowOpens = opensToStart(narrowPath);
  const int wideOpens = opensToStart(widePath);
  EXPECT_GT(narrowOpens, 0);
  EXPECT_EQ(wideOpens, narrowOpens);

  Start(widePath);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(Caption(View(), 79), QStringLiteral("Caption80"));
  EXPECT_EQ(Cell(View(), 1, 79), QStringLiteral("80"));
}

}  // namespace
}  // namespace pelkini_test
