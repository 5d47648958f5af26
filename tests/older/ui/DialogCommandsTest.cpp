/*
 * Checks the commands that work through dialogs: changing a column in many rows, editing names and
 * descriptions, and setting column properties. A test opens a page, clicks a cell to fix the rows
 * and the column, registers a handler for the coming modal dialog and only then triggers the
 * command. The handler fills in and closes the dialog, after which the test compares stored
 * values, shown texts, settings and files. A dialog and its controls are found by their numeric
 * ids written as text.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "OrvoGuiFixture.h"
#include "common/MessageBox.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/CSubItemEditDialog.h"
#include "older/ui/SItemPropDialog.h"
#include "older/ui/Startup.h"
#include "older/ui/TableModel.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini_test {
namespace {

using orvoini::CEditDialog;

// Gives null when the dialog has no control of type T with that id. The callers use the result
// unchecked, so a wrong id or type crashes the test instead of failing an expectation.
template <class T>
T* Control(QDialog* dialog, int id) {
  return dialog->findChild<T*>(QString::number(id));
}

QStringList ComboTexts(QComboBox* combo) {
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  return texts;
}

class DialogCommandsTest : public OrvoGuiTest {
 protected:
  // Starts the application after the base class has prepared its data, so each test finds it
  // running. A test that needs other settings must end that session and start again.
  void SetUp() override {
    OrvoGuiTest::SetUp();
    Start();
  }
  // Triggers the page's own action directly, without showing a menu. Call RightClickCell first,
  // because the commands act on the cell clicked last.
  void Choose(CEditDialog* page, int id) {
    page->findChild<QAction*>(QString::number(id))->trigger();
    Settle();
  }
};

TEST_F(DialogCommandsTest, ModifyChangesTheClickedColumnOfEverySelectedRowThroughDialog134) {
  CEditDialog* page = Open("City.ini");
  common::CListCtrlEx* grid = GridOf(page);
  // Selects rows 0 and 2 and leaves row 1 out, which later shows that unselected rows keep their
  // value. The right click then picks column 2 and must not disturb the selection.
  ClickCell(grid, 0, 0, Qt::ControlModifier);
  ClickCell(grid, 2, 0, Qt::ControlModifier);
  RightClickCell(page, 0, 2);
  ASSERT_EQ(grid->SelectedRows(), (QList<int>{0, 2}));
  QStringList names;
  QString title;
  QString shownValue;
  // The values are copied to locals here, to be compared after the dialog has closed.
  WhenModal(QStringLiteral("134"), [&](QDialog* dialog) {
    auto* combo = Control<QComboBox>(dialog, 1009);
    auto* value = Control<QLineEdit>(dialog, 1005);
    names = ComboTexts(combo);
    title = dialog->windowTitle();
    shownValue = value->text();
    // The value box and the name list follow each other. Typing 2 selects the name with that id, a
    // text that is no known id selects 无, and picking a name writes its id back.
    value->setText(QStringLiteral("2"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("轻骑兵"));
    value->setText(QStringLiteral("xyz"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("无"));
    combo->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself.
    emit combo->activated(2);
    EXPECT_EQ(value->text(), QStringLiteral("2"));
    Control<QPushButton>(dialog, 1)->click();
  });
  Choose(page, orvoini::kIdModify);
  EXPECT_TRUE(modalSeen_);
  EXPECT_EQ(names, (QStringList{QStringLiteral("无"), QStringLiteral("长枪兵"),
                                QStringLiteral("轻骑兵")}));
  EXPECT_EQ(title, QStringLiteral("驻军"));
  EXPECT_EQ(shownValue, QStringLiteral("1"));
  EXPECT_EQ(StoredValue(page, 0, 2), "2");
  EXPECT_EQ(StoredValue(page, 1, 2), "0");
  EXPECT_EQ(StoredValue(page, 2, 2), "2");
  EXPECT_EQ(CellText(page, 2, 2), QStringLiteral("轻骑兵"));
  EXPECT_EQ(page->Modified(), 1);
  EXPECT_TRUE(Action(orvoini::kIdSave)->isEnabled());
}

// 修改 stores one text into many rows; one the file would not give back is stored in none.
TEST_F(DialogCommandsTest, ModifyRefusesATextTheFileWouldNotGiveBack) {
  CEditDialog* page = Open("City.ini");
  common::CListCtrlEx* grid = GridOf(page);
  ClickCell(grid, 0, 0, Qt::ControlModifier);
  ClickCell(grid, 2, 0, Qt::ControlModifier);
  RightClickCell(page, 0, 1);
  WhenModal(QStringLiteral("134"), [&](QDialog* dialog) {
    Control<QLineEdit>(dialog, 1005)->setText(QStringLiteral("a;b"));
    Control<QPushButton>(dialog, 1)->click();
  });
  Choose(page, orvoini::kIdModify);
  EXPECT_TRUE(modalSeen_);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(),
            QStringList{QStringLiteral("没有存入任何内容。“Name”列的“a;b”不能存入：“;”在文件中开始"
                                       "注释，其后的内容再次读入时会丢失")});
  // Row 0 still holds its old bytes and row 2 its old name, so the refusal came before the first
  // row was written.
  EXPECT_EQ(StoredValue(page, 0, 1), bytes::kEastLakeBig5);
  EXPECT_EQ(CellText(page, 2, 1), QStringLiteral("长"));
  EXPECT_EQ(page->Modified(), 0);
}

TEST_F(DialogCommandsTest, ModifyOnColumnZeroOrBelowTheRowsDoesNothing) {
  CEditDialog* page = Open("City.ini");
  RightClickCell(page, 0, 0);
  Choose(page, orvoini::kIdModify);
  // Row -1 stands for a click below the last row. No dialog handler is registered for either
  // command, as no dialog is expected.
  RightClickCell(page, -1, 3);
  Choose(page, orvoini::kIdModify);
  EXPECT_EQ(page->Modified(), 0);
}

TEST_F(DialogCommandsTest, Dialog134WithoutCategoryHidesTheNamesAndWidensTheValue) {
  // Built directly, without a page. Value and category are set before Initialise, which lays the
  // controls out by them; category 0 is TEXT, which has no names to offer.
  orvoini::CSubItemEditDialog dialog(App());
  dialog.SetValue(QStringLiteral("5"));
  dialog.SetCategory(0);
  dialog.Initialise();
  auto* value = dialog.findChild<QLineEdit*>(QStringLiteral("1005"));
  EXPECT_TRUE(dialog.findChild<QComboBox*>(QStringLiteral("1009"))->isHidden());
  // QRect's right() is left + width - 1, so 1 is added to get the true edge.
  EXPECT_EQ(value->geometry().right() + 1, 165);
  EXPECT_EQ(value->text(), QStringLiteral("5"));
}

TEST_F(DialogCommandsTest, SelectAllSelectsEveryRow) {
  CEditDialog* page = Open("City.ini");
  RightClickCell(page, 0, 1);
  Choose(page, orvoini::kIdSelectAll);
  EXPECT_EQ(GridOf(page)->SelectedRows(), (QList<int>{0, 1, 2}));
}

TEST_F(DialogCommandsTest, StringEditsNameAndDescriptionWithTheBackslashNRule) {
  CEditDialog* page = Open("Soldier.ini");
  RightClickCell(page, 0, 1);
  QString name;
  QString description;
  WhenModal(QStringLiteral("132"), [&](QDialog* dialog) {
    auto* nameBox = Control<QPlainTextEdit>(dialog, 1005);
    auto* descriptionBox = Control<QPlainTextEdit>(dialog, 1006);
    name = nameBox->toPlainText();
    description = descriptionBox->toPlainText();
    // The box shows a line break where the table stores a backslash and an n, because a table
    // entry ends at its line break. A CR LF typed here must likewise come back as those two
    // characters.
    descriptionBox->setPlainText(QStringLiteral("第一行\r\n第二行"));
    Control<QPushButton>(dialog, 1)->click();
  });
  Choose(page, orvoini::kIdString);
  ASSERT_TRUE(modalSeen_);
  EXPECT_EQ(name, QStringLiteral("长枪兵"));
  EXPECT_EQ(description, QStringLiteral("擅长近战\n防御较高"));
  EXPECT_EQ(App().TextTable().GetText(13501),
            bytes::kFirstLineBig5 + "\\n" + bytes::kSecondLineBig5);
  EXPECT_EQ(App().TextTableModified(), 1);

  // Saving the page also asks about the changed text table. The answer is queued beforehand, and
  // Ok writes TermText.ini and clears its modified flag.
  common::MessageBox::QueueAnswer(common::MessageBox::Answer::Ok);
  Trigger(orvoini::kIdSave);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(),
            QStringList{QStringLiteral("TermText被修改是否保存")});
  const std::string written = testsupport::ReadBytes(dir_.File("TermText.ini"));
  EXPECT_NE(written.find("String = 13501," + bytes::kFirstLineBig5 + "\\n" +
                         bytes::kSecondLineBig5 + "\r\n"),
            std::string::npos);
  EXPECT_EQ(App().TextTableModified(), 0);
}

TEST_F(DialogCommandsTest, StringWithoutTextTableSaysSo) {
  // These settings name no text table. SetUp has already started the application with the earlier
  // ones, so the session is ended and started anew to read them.
  dir_.Write("OrvoIni.ini", "[Soldier.ini]\r\nCount=4\r\nString=2\r\ntype=SOLDIER\r\n");
  session_.reset();
  Start();
  CEditDialog* page = Open("Soldier.ini");
  RightClickCell(page, 0, 1);
  Choose(page, orvoini::kIdString);
  EXPECT_EQ(common::MessageBox::TakeShownTexts(),
            QStringList{QStringLiteral("未打开TermText文件")});
  // Without the text table the number itself is shown, where the next test sees 奇袭 for the same
  // cell.
  EXPECT_EQ(CellText(page, 0, 3), QStringLiteral("105"));
  EXPECT_EQ(CellText(page, 0, 1), QStringLiteral("长枪兵"));
}

TEST_F(DialogCommandsTest, SuperAttackValuesAboveTwoHundredShowTheNameOf105) {
  CEditDialog* page = Open("Soldier.ini");
  EXPECT_EQ(CellText(page, 0, 3), QStringLiteral("奇袭"));
  EXPECT_EQ(CellText(page, 1, 3), QStringLiteral("奇袭"));
}

TEST_F(DialogCommandsTest, PropertiesWritesCaptionAndCategoryToTheSettingsFile) {
  CEditDialog* page = Open("City.ini");
  QStringList listed;
  WhenModal(QStringLiteral("133"), [&](QDialog* dialog) {
    auto* list = Control<QListWidget>(dialog, 1001);
    for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
    // The first column is shown but never changed.
    Control<QLineEdit>(dialog, 1005)->setText(QStringLiteral("X"));
    // What is typed belongs to the row selected at that moment, so the row is chosen before its
    // caption and category. Coming back to row 2 further down checks that its edits were kept
    // meanwhile.
    list->setCurrentRow(2);
    Control<QLineEdit>(dialog, 1005)->setText(QStringLiteral("守军"));
    Control<QComboBox>(dialog, 1009)->setCurrentIndex(3);
    list->setCurrentRow(3);
    // An emptied caption falls back to the column's key, so Gold is what gets stored.
    Control<QLineEdit>(dialog, 1005)->clear();
    list->setCurrentRow(2);
    EXPECT_EQ(Control<QLineEdit>(dialog, 1005)->text(), QStringLiteral("守军"));
    Control<QPushButton>(dialog, 1)->click();
  });
  View().SetCurrentIndex(0);
  View().Properties();
  Settle();
  ASSERT_TRUE(modalSeen_);
  // The list shows the keys of the records, Garrison for example, and not the captions of the
  // grid.
  EXPECT_EQ(listed,
            (QStringList{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Garrison"),
                         QStringLiteral("Gold"), QStringLiteral("Rate")}));
  // The keys in the settings count columns from 1, so list row 2 is stored under "3". The X typed
  // for the first column has left no trace.
  EXPECT_EQ(Setting("City.ini", "1"), "ID,TEXT");
  EXPECT_EQ(Setting("City.ini", "3"), "\xCA\xD8\xBE\xFC,THING");
  EXPECT_EQ(Setting("City.ini", "4"), "Gold,TEXT");
  // The open page takes over the new caption and category at once, without being opened again.
  EXPECT_EQ(page->Model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("守军"));
  EXPECT_EQ(page->Table().columns.categories[2], 3);
}

TEST_F(DialogCommandsTest, PropertiesCancelChangesNothing) {
  CEditDialog* page = Open("City.ini");
  // Compared as whole files, so even rewriting the same settings in another form would count as a
  // change.
  const std::string before = testsupport::ReadBytes(settingsPath_);
  WhenModal(QStringLiteral("133"), [&](QDialog* dialog) {
    Control<QListWidget>(dialog, 1001)->setCurrentRow(1);
    Control<QLineEdit>(dialog, 1005)->setText(QStringLiteral("Y"));
    Control<QPushButton>(dialog, 2)->click();
  });
  View().SetCurrentIndex(0);
  View().Properties();
  Settle();
  EXPECT_TRUE(modalSeen_);
  EXPECT_EQ(testsupport::ReadBytes(settingsPath_), before);
  EXPECT_EQ(page->Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
}

TEST_F(DialogCommandsTest, PropertiesOfATableWithoutRecordsFallsBackToItsCaptions) {
  CEditDialog* page = Open("City.ini");
  // Empties the records behind the model's back, so the model has to be reloaded before anything
  // asks it for rows.
  page->Table().records.DeleteAll();
  page->Model()->Reload();
  QStringList listed;
  WhenModal(QStringLiteral("133"), [&](QDialog* dialog) {
    auto* list = Control<QListWidget>(dialog, 1001);
    for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
    list->setCurrentRow(4);
    Control<QLineEdit>(dialog, 1005)->clear();
    Control<QPushButton>(dialog, 1)->click();
  });
  View().SetCurrentIndex(0);
  View().Properties();
  Settle();
  EXPECT_EQ(listed.size(), 5);
  // With no record to take keys from, the list shows the captions, here 驻军 in place of Garrison.
  EXPECT_EQ(listed[2], QStringLiteral("驻军"));
  EXPECT_EQ(Setting("City.ini", "5"), "Rate,TEXT");
  // Neither command has a row to work on, and both must simply return.
  RightClickCell(page, -1, 1);
  Choose(page, orvoini::kIdModify);
  Choose(page, orvoini::kIdString);
}

}  // namespace
}  // namespace orvoini_test
