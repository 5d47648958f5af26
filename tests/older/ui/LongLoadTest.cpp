/*
 * Loads and saves a table as long work and looks at the window while that work is running. SetUp
 * lowers the limits, writes 20000 records and starts the program. A test then queues a zero-delay
 * timer and starts the load or the save; the timer fires when the work turns the event loop and
 * records what is on screen. Afterwards the result is compared with a direct load or with the
 * bytes of the file.
 */
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "OrvoGuiFixture.h"
#include "common/GbkText.h"
#include "common/LongWork.h"
#include "common/MessageBox.h"
#include "older/data/SIniFile.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/TableModel.h"
#include "resources/orvoini/OrvoResources.h"
#include "support/LongWorkProgress.h"

namespace orvoini_test {
namespace {

using testsupport::ShownLongWorkProgress;

// Reading a table on a worker thread: every load counts as long here and the progress shows at
// once, so what a user sees of a large file's load is seen on a small one.
class LongLoadTest : public OrvoGuiTest {
 protected:
  // The limits are static and outlast the test, so TearDown has to put back 32 × 1048576 =
  // 33554432 and 500; later tests in the same process would otherwise run with zero limits.
  void SetUp() override {
    OrvoGuiTest::SetUp();
    common::LongWork::SetLimits(0, 0);
    std::string city;
    for (int i = 1; i <= 20000; ++i) {
      const std::string n = std::to_string(i);
      // Record 2, for example, gets Garrison 2 (2 % 3), Gold 20 (the number with a 0 appended) and
      // Rate 0.2. The numbers differ from record to record, so rows that were mixed up would be
      // noticed.
      city += "[City]\r\nID = " + n + "\r\nName = " + bytes::kEastLakeBig5 +
              "\r\nGarrison = " + std::to_string(i % 3) + "\r\nGold = " + n + "0\r\nRate = 0." + n +
              "\r\n\r\n";
    }
    cityBytes_ = city;
    dir_.Write("City.ini", city);
    Start();
  }
  void TearDown() override {
    common::LongWork::SetLimits(uint64_t{32} << 20, 500);
    OrvoGuiTest::TearDown();
  }

  // Runs `act` the first time the event loop turns while the file is opened.
  void WhileOpening(const std::function<void(QProgressDialog*)>& act) {
    // Must be queued before Open is called. `act` is copied because this helper returns before the
    // timer fires, and whatever it captures by reference has to live until then.
    QTimer::singleShot(0, &Frame(), [this, act] {
      fired_ = true;
      pagesWhileOpening_ = View().PageCount();
      act(ShownLongWorkProgress());
    });
  }

  std::string cityBytes_;
  bool fired_ = false;
  // No page count can be -1, so the expected 0 also proves that the timer ran.
  int pagesWhileOpening_ = -1;
};

TEST_F(LongLoadTest, ALoadShowsItsProgressKeepsTheWindowRunningAndGivesTheSameTable) {
  bool progressShown = false;
  WhileOpening([&](QProgressDialog* progress) { progressShown = progress != nullptr; });
  orvoini::CEditDialog* page = Open("City.ini");
  EXPECT_TRUE(fired_);
  EXPECT_TRUE(progressShown);
  EXPECT_EQ(pagesWhileOpening_, 0);  // nothing to edit until the table is read
  EXPECT_EQ(ShownLongWorkProgress(), nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());

  // The same file read directly, without the window, under the same settings path; the table from
  // the worker thread must match it row by row.
  older::SIniFile direct;
  direct.settingsPath = settingsPath_;
  ASSERT_NE(direct.Load(dir_.File("City.ini")), 0);
  ASSERT_EQ(page->Table().records.GetCount(), direct.records.GetCount());
  ASSERT_EQ(page->Table().columnCount, direct.columnCount);
  for (int32_t row = 0; row < direct.records.GetCount(); ++row)
    ASSERT_EQ(page->Table().records.GetAt(row)->values, direct.records.GetAt(row)->values) << row;
  EXPECT_EQ(CellText(page, 19999, 0), QStringLiteral("20000"));
  EXPECT_EQ(CellText(page, 0, 1), QStringLiteral("东湖城"));
}

TEST_F(LongLoadTest, CancellingALoadOpensNothingAndChangesNothing) {
  const std::string settings = testsupport::ReadBytes(settingsPath_);
  WhileOpening([](QProgressDialog* progress) {
    // A failed ASSERT leaves only this lambda, and the test goes on after Open.
    ASSERT_NE(progress, nullptr);
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
  });
  Open("City.ini");
  EXPECT_TRUE(fired_);
  EXPECT_EQ(View().PageCount(), 0);
  EXPECT_EQ(ShownLongWorkProgress(), nullptr);
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
  EXPECT_EQ(testsupport::ReadBytes(dir_.File("City.ini")), cityBytes_);
  // A cancelled load must not leave a trace in the settings file either.
  EXPECT_EQ(testsupport::ReadBytes(settingsPath_), settings);

  // The same file opens when asked again.
  WhileOpening([](QProgressDialog*) {});
  ASSERT_NE(Open("City.ini"), nullptr);
  EXPECT_EQ(View().PageCount(), 1);
}

TEST_F(LongLoadTest, ASaveRunsToItsEndWhileTheWindowWaitsUnpainted) {
  orvoini::CEditDialog* page = Open("City.ini");
  ASSERT_NE(page, nullptr);
  common::CListCtrlEx* grid = GridOf(page);
  ClickCell(grid, 1, 3);
  TypeAndPress(grid, QStringLiteral("777"), Qt::Key_Return);

  // All three start at the opposite of what is expected below, so a timer that never fired makes
  // the test fail.
  bool progress = false;
  bool cancelButton = true;
  bool documentsPainting = true;
  QTimer::singleShot(0, &Frame(), [&] {
    QProgressDialog* shown = ShownLongWorkProgress();
    progress = shown != nullptr;
    // Also false when no progress is shown at all, so it counts only together with the check of
    // `progress`.
    cancelButton = shown != nullptr && shown->findChild<QPushButton*>() != nullptr;
    documentsPainting = Frame().centralWidget()->updatesEnabled();
  });
  Trigger(orvoini::kIdSave);
  EXPECT_TRUE(progress);
  EXPECT_FALSE(cancelButton);
  EXPECT_FALSE(documentsPainting);
  // Painting must be on again after the save, or the documents would stay frozen on screen.
  EXPECT_TRUE(Frame().centralWidget()->updatesEnabled());
  EXPECT_EQ(ShownLongWorkProgress(), nullptr);
  EXPECT_TRUE(common::MessageBox::TakeShownTexts().isEmpty());
  std::string expected = cityBytes_;
  // Row 1 of the grid is the record with ID 2. The line break after the 2 keeps the search from
  // matching ID = 20.
  const std::string before =
      "ID = 2\r\nName = " + bytes::kEastLakeBig5 + "\r\nGarrison = 2\r\nGold = 20\r\n";
  const size_t at = expected.find(before);
  ASSERT_NE(at, std::string::npos);
  expected.replace(
      at, before.size(),
      "ID = 2\r\nName = " + bytes::kEastLakeBig5 + "\r\nGarrison = 2\r\nGold = 777\r\n");
  // Compares every byte, so untouched values must return as they were read: record 10 keeps its
  // Rate = 0.10, although a typed 1.50 is stored as 1.5.
  EXPECT_EQ(testsupport::ReadBytes(dir_.File("City.ini")), expected);
}

}  // namespace
}  // namespace orvoini_test
