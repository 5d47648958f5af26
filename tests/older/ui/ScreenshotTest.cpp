#include <QImage>
#include <QPixmap>
#include <filesystem>

#include "OrvoGuiFixture.h"
#include "common/GbkText.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/TableModel.h"

namespace orvoini_test {
namespace {

// Opens the example game's tables and saves a picture of the main window, to look at by eye:
// Chinese names, grid lines, the tab strip, the menu and the toolbar.
class ScreenshotTest : public OrvoGuiTest {};

TEST_F(ScreenshotTest, MainWindowWithTheExampleTablesOpen) {
  for (const char* name : {"OrvoIni.ini", "TermText.ini", "City.ini", "Soldier.ini", "Thing.ini"})
    std::filesystem::copy_file(std::string(ORVOINI_EXAMPLES_DIR) + "/" + name, dir_.File(name),
                               std::filesystem::copy_options::overwrite_existing);
  Start();
  Open("Soldier.ini");
  Open("Thing.ini");
  orvoini::CEditDialog* page = Open("City.ini");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(CellText(page, 0, 1), QStringLiteral("东湖城"));
  EXPECT_EQ(CellText(page, 0, 2), QStringLiteral("轻骑兵"));
  Frame().resize(760, 420);
  Settle();
  const QImage image = Frame().grab().toImage();
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(image.save(QStringLiteral(ORVOINI_SCREENSHOT)));
}

}  // namespace
}  // namespace orvoini_test
