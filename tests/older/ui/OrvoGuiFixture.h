#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "support/TempDir.h"

class QAction;
class QDialog;
class QWidget;

namespace common {
class CListCtrlEx;
}

namespace orvoini {
class CEditDialog;
class CMainFrame;
class COrvoINIApp;
class COrvoINIView;
struct Session;
}  // namespace orvoini

namespace orvoini_test {

// Big5 and GBK bytes of the fixture texts.
namespace bytes {
inline const std::string kEastLakeBig5 = "\xAA\x46\xB4\xF2\xAB\xB0";                   // 東湖城
inline const std::string kWestHillBig5 = "\xA6\xE8\xA4\x73\xC2\xED";                   // 西山鎮
inline const std::string kLongBig5 = "\xAA\xF8";                                       // 長
inline const std::string kPikemenBig5 = "\xAA\xF8\xBA\x6A\xA7\x4C";                    // 長槍兵
inline const std::string kLightHorseBig5 = "\xBB\xB4\xC3\x4D\xA7\x4C";                 // 輕騎兵
inline const std::string kSouthPortBig5 = "\xAB\x6E\xB4\xE4";                          // 南港
inline const std::string kFirstLineBig5 = "\xB2\xC4\xA4\x40\xA6\xE6";                  // 第一行
inline const std::string kSecondLineBig5 = "\xB2\xC4\xA4\x47\xA6\xE6";                 // 第二行
inline const std::string kCityGbk = "\xB3\xC7\xCA\xD0";                                // 城市
inline const std::string kGarrisonGbk = "\xD7\xA4\xBE\xFC";                            // 驻军
inline const std::string kSoldierKindGbk = "\xB1\xF8\xD6\xD6";                         // 兵种
inline const std::string kThingGbk = "\xCE\xEF\xC6\xB7";                               // 物品
inline const std::string kEditionKeyGbk = "\xBC\xF2\xCC\xE5\xD6\xD0\xCE\xC4\xB0\xE6";  // 简体中文版
}  // namespace bytes

// A small older-edition game in a temporary folder (text table, City.ini, Soldier.ini, Thing.ini,
// settings file) and the program started on it as a user starts it.
class OrvoGuiTest : public ::testing::Test {
 protected:
  OrvoGuiTest();
  ~OrvoGuiTest() override;

  void SetUp() override;
  void TearDown() override;

  // Starts the program with the settings file and optionally a file named on the command line.
  void Start(const QString& file = {});

  orvoini::CMainFrame& Frame();
  orvoini::COrvoINIView& View();
  orvoini::COrvoINIApp& App();
  QAction* Action(int id);
  void Trigger(int id);

  // Opens a data file of the fixture folder through the document; the page now shown.
  orvoini::CEditDialog* Open(const std::string& name);
  orvoini::CEditDialog* Page(int index);
  common::CListCtrlEx* GridOf(orvoini::CEditDialog* page);
  QString CellText(orvoini::CEditDialog* page, int row, int column);
  std::string StoredValue(orvoini::CEditDialog* page, int row, int column);

  // Mouse actions on a cell's centre (or, with x >= 0, at that x inside the cell's row).
  void ClickCell(common::CListCtrlEx* grid, int row, int column,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void RightClickCell(orvoini::CEditDialog* page, int row, int column);
  // The cell made current as a user does: a click opens its editor, Escape leaves it current.
  void MakeCurrent(common::CListCtrlEx* grid, int row, int column);
  // Ctrl+V at the cell with `text` on the clipboard, as a spreadsheet puts it there.
  void PasteAt(common::CListCtrlEx* grid, int row, int column, const QString& text);
  // Types into the focused in-place editor, replacing its text, then presses `key`.
  void TypeAndPress(common::CListCtrlEx* grid, const QString& text, Qt::Key key);
  // Runs `drive` on the modal dialog named `name` once it shows, from inside its event loop.
  void WhenModal(const QString& name, std::function<void(QDialog*)> drive);
  void Settle();

  // The settings file's value, raw bytes.
  std::string Setting(const std::string& section, const std::string& key);

  testsupport::TempDir dir_;
  std::string settingsPath_;
  std::unique_ptr<orvoini::Session> session_;
  bool modalSeen_ = false;
};

// Writes a data file of `rows` records with the columns ID, Name, Gold.
std::string ManyRowsFile(int rows);

// A Traditional edition data file without a column description, so every column is text:
// ID, Name, Weapon, Hair, Men. Row 0 holds 長槍兵 twice and 髮, row 1 輕騎兵, 長 and 后 (Big5).
// 髮 and 后 are shown as 发 and 后, which store back as 發 and 後: other bytes.
std::string TraditionalTextsFile();

}  // namespace orvoini_test
