#include "OrvoGuiFixture.h"
#include "older/ui/CEditDialog.h"
#include "platform/PrivateProfile.h"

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

}  // namespace
}  // namespace orvoini_test
