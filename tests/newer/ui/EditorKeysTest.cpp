#include <QItemSelectionModel>
#include <QLineEdit>

#include "PelkIniFixture.h"

namespace pelkini_test {
namespace {

using pelkini::CPelkIniView;

// The frame is the active window, so the keyboard focus moves as it does for a user.
class EditorKeysTest : public PelkIniTest {
 protected:
  void StartActive(const std::string& file) {
    Start(file);
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    QApplication::processEvents();
  }

  static void ExpectCurrentCell(CPelkIniView* view, int row, int column) {
    EXPECT_EQ(view->currentIndex().row(), row);
    EXPECT_EQ(view->currentIndex().column(), column);
    EXPECT_EQ(view->CollectSelection(), 1);
    EXPECT_EQ(view->Selection(), std::vector<int32_t>{row});
    EXPECT_EQ(QApplication::focusWidget(), view);
  }
};

TEST_F(EditorKeysTest, EnterLeavesTheEditedCellCurrentInTheList) {
  StartActive(cityPath);
  CPelkIniView* view = View();
  const int last = view->model()->columnCount() - 1;
  for (const int column : {last, 1}) {
    SCOPED_TRACE(column);
    Click(view, 0, column);
    ASSERT_FALSE(view->CellEditor()->isHidden());
    view->CellEditor()->selectAll();
    QTest::keyClicks(view->CellEditor(), Q("8"));
    QTest::keyClick(view->CellEditor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(view->CellEditor()->isHidden());
    ExpectCurrentCell(view, 0, column);
  }
  EXPECT_EQ(Doc()->Data()->GetField(0, "Gold", 0), "8");
}

TEST_F(EditorKeysTest, EndingATextTableEditLeavesTheEditedCellCurrent) {
  Start();
  CPelkIniView* view = Open(termTextPath);
  Frame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
  Click(view, 1, 1);
  ASSERT_FALSE(view->TextEditor()->isHidden());
  ASSERT_EQ(QApplication::focusWidget(), view->TextEditor());
  view->EndEdit();
  QApplication::processEvents();
  EXPECT_TRUE(view->TextEditor()->isHidden());
  ExpectCurrentCell(view, 1, 1);
}

}  // namespace
}  // namespace pelkini_test
