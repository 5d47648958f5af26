#include <QProgressDialog>
#include <QPushButton>
#include <filesystem>

#include "PelkIniFixture.h"
#include "common/LongWork.h"
#include "support/LongWorkProgress.h"

namespace pelkini_test {
namespace {

using testsupport::ShownLongWorkProgress;

// Reading a document on a worker thread: every load counts as long here and the progress shows at
// once, so what a user sees of a large file's load is seen on a small one.
class LongLoadTest : public PelkIniTest {
 protected:
  void SetUp() override {
    PelkIniTest::SetUp();
    common::LongWork::SetLimits(0, 0);
    std::string city;
    for (int i = 1; i <= 20000; ++i) {
      const std::string n = std::to_string(i);
      city += "[City" + n + "]\r\nNo = " + n + "\r\nName = " + std::to_string(i % 3) +
              "\r\nSoldier = " + std::to_string(i % 2) + "\r\nGold = " + n + "0\r\n\r\n";
    }
    cityBytes = city;
    cityPath = dir.Write("City.ini", city);
    Start();
  }
  void TearDown() override {
    common::LongWork::SetLimits(uint64_t{32} << 20, 500);
    PelkIniTest::TearDown();
  }

  // Runs `act` the first time the event loop turns while the file is opened.
  void WhileOpening(const std::function<void(QProgressDialog*)>& act) {
    QTimer::singleShot(0, Frame(), [this, act] {
      fired = true;
      documentsWhileOpening = static_cast<int>(app->Documents().size());
      act(ShownLongWorkProgress());
    });
  }

  std::string cityBytes;
  bool fired = false;
  int documentsWhileOpening = -1;
};

TEST_F(LongLoadTest, ALoadShowsItsProgressKeepsTheWindowRunningAndGivesTheSameDocument) {
  bool progressShown = false;
  WhileOpening([&](QProgressDialog* progress) { progressShown = progress != nullptr; });
  pelkini::CPelkIniView* view = Open(cityPath);
  EXPECT_TRUE(fired);
  EXPECT_TRUE(progressShown);
  EXPECT_EQ(documentsWhileOpening, 0);  // nothing to edit until the file is read
  EXPECT_EQ(ShownLongWorkProgress(), nullptr);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());

  // The same bytes under the same name elsewhere, read at once on the GUI thread by a second
  // program, which so has the file to itself.
  common::LongWork::SetLimits(uint64_t{32} << 20, 500);
  std::filesystem::create_directory(dir.File("copy"));
  const std::string copyPath = dir.Write("copy/City.ini", cityBytes);
  pelkini::CPelkIniApp reference(QString::fromStdString(settingsPath));
  ASSERT_TRUE(reference.InitInstance(QString::fromStdString(copyPath)));
  pelkini::CPelkIniView* direct = reference.MainFrame()->ActiveView();
  ASSERT_NE(direct, nullptr);
  ASSERT_EQ(view->model()->rowCount(), 20000);
  ASSERT_EQ(view->model()->rowCount(), direct->model()->rowCount());
  ASSERT_EQ(view->model()->columnCount(), direct->model()->columnCount());
  for (int row = 0; row < direct->model()->rowCount(); ++row) {
    for (int column = 0; column < direct->model()->columnCount(); ++column)
      ASSERT_EQ(Cell(view, row, column), Cell(direct, row, column)) << row << "," << column;
  }
}

TEST_F(LongLoadTest, CancellingALoadOpensNothingAndChangesNothing) {
  const std::string settings = testsupport::ReadBytes(settingsPath);
  WhileOpening([](QProgressDialog* progress) {
    ASSERT_NE(progress, nullptr);
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
  });
  EXPECT_EQ(Open(cityPath), nullptr);
  EXPECT_TRUE(fired);
  EXPECT_TRUE(app->Documents().empty());
  EXPECT_EQ(ShownLongWorkProgress(), nullptr);
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
  EXPECT_EQ(testsupport::ReadBytes(cityPath), cityBytes);
  EXPECT_EQ(testsupport::ReadBytes(settingsPath), settings);

  // The same file opens when asked again.
  WhileOpening([](QProgressDialog*) {});
  ASSERT_NE(Open(cityPath), nullptr);
  EXPECT_EQ(app->Documents().size(), 1u);
}

// What the event loop sees, on its first turn, of work that cannot be cancelled.
struct SeenWhileWorking {
  bool progress = false;
  bool cancelButton = true;
  bool documentsPainting = true;
};

TEST_F(LongLoadTest, AConversionAndASaveRunToTheirEndWhileTheWindowWaitsUnpainted) {
  Open(termTextPath);
  ASSERT_NE(Doc(), nullptr);
  const auto watch = [this](SeenWhileWorking& seen) {
    QTimer::singleShot(0, Frame(), [this, &seen] {
      QProgressDialog* progress = ShownLongWorkProgress();
      seen.progress = progress != nullptr;
      seen.cancelButton = progress != nullptr && progress->findChild<QPushButton*>() != nullptr;
      seen.documentsPainting = Frame()->centralWidget()->updatesEnabled();
    });
  };

  SeenWhileWorking converting;
  watch(converting);
  Trigger(pelkini::kIdToSimplified);
  EXPECT_TRUE(converting.progress);
  EXPECT_FALSE(converting.cancelButton);
  EXPECT_FALSE(converting.documentsPainting);
  EXPECT_TRUE(Frame()->centralWidget()->updatesEnabled());
  EXPECT_EQ(Doc()->Data()->GetField(12001, "", 4), "\xB3\xA4\xB0\xB2");  // GBK 长安

  // Taking the conversion back, and doing it again, copy every text it changed.
  for (const int command : {pelkini::kIdEditUndo, pelkini::kIdEditRedo}) {
    SeenWhileWorking stepping;
    watch(stepping);
    Trigger(command);
    EXPECT_TRUE(stepping.progress) << command;
    EXPECT_FALSE(stepping.cancelButton) << command;
    EXPECT_FALSE(stepping.documentsPainting) << command;
    EXPECT_TRUE(Frame()->centralWidget()->updatesEnabled());
    EXPECT_EQ(Doc()->Data()->GetField(12001, "", 4),
              command == pelkini::kIdEditUndo ? "\xAA\xF8\xA6\x77" : "\xB3\xA4\xB0\xB2");
  }

  SeenWhileWorking saving;
  watch(saving);
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_TRUE(saving.progress);
  EXPECT_FALSE(saving.cancelButton);
  EXPECT_FALSE(saving.documentsPainting);
  EXPECT_TRUE(Frame()->centralWidget()->updatesEnabled());
  EXPECT_EQ(ShownLongWorkProgress(), nullptr);
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_NE(testsupport::ReadBytes(termTextPath).find("String = 12001,\xB3\xA4\xB0\xB2;city\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace pelkini_test
