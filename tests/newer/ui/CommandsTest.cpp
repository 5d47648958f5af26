/*
 * Drives the frame's commands from end to end: the edition switch, the conversion of a whole
 * document, the column attributes and the change of several rows at once. A test starts the
 * application through the fixture, queues a callback with OnNextModal and only then triggers the
 * command, because the dialog is worked and closed by that callback while Trigger is still
 * running. The outcome is read from the shown cells, the document's data, the settings file or the
 * saved bytes. Changes of settings must leave the document unmodified, while conversions and
 * stored values must mark it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "PelkIniFixture.h"
#include "newer/ui/CEditListDialog.h"
#include "newer/ui/CRecordGrid.h"
#include "platform/PrivateProfile.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini_test {
namespace {

using pelkini::CPelkIniView;

// The dialogs carry a control's numeric id, written in decimal, as its object name. The result is
// null when the id is absent or the control is not a T. Among the buttons, 1 confirms the dialog
// and 2 cancels it.
template <class T>
T* Control(QWidget* dialog, int id) {
  return dialog->findChild<T*>(QString::number(id));
}

TEST_F(PelkIniTest, TraditionalEditionSwitchIsWrittenToTheSettingsFile) {
  Start(cityPath);
  EXPECT_TRUE(Frame()->Action(pelkini::kIdTraditionalEdition)->isChecked());
  // The setting is kept per file, in a section named after it, so the profile is asked for
  // "City.ini" and not for a common section.
  Trigger(pelkini::kIdTraditionalEdition);
  EXPECT_FALSE(Frame()->Action(pelkini::kIdTraditionalEdition)->isChecked());
  EXPECT_EQ(platform::GetProfileString(settingsPath, "City.ini", "Language", ""), "0");
  EXPECT_EQ(Doc()->Data()->language, 0);
  Trigger(pelkini::kIdTraditionalEdition);
  EXPECT_EQ(platform::GetProfileString(settingsPath, "City.ini", "Language", ""), "1");
  EXPECT_FALSE(Doc()->IsModified());  // a setting, not a change of the file
}

TEST_F(PelkIniTest, WholeDocumentConversionsRewriteEveryTextAndMarkTheDocument) {
  Start();
  CPelkIniView* view = Open(termTextPath);
  Trigger(pelkini::kIdToSimplified);
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(Doc()->Data()->GetField(12001, "", 4), "\xB3\xA4\xB0\xB2");  // GBK 长安
  // The stored bytes are GBK from here on, so the switch has to go off before the cell is read;
  // left on, the view would still convert them as Big5.
  Trigger(pelkini::kIdTraditionalEdition);                               // shown unconverted now
  EXPECT_EQ(Cell(view, 1, 1), Q("长安"));
  Trigger(pelkini::kIdToTraditional);
  EXPECT_EQ(Doc()->Data()->GetField(12001, "", 4), "\xAA\xF8\xA6\x77");  // Big5 長安 again
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_FALSE(Doc()->IsModified());
  // The id and the note after ";" have to come through both conversions and the save along with
  // the text.
  EXPECT_NE(testsupport::ReadBytes(termTextPath).find("String = 12001,\xAA\xF8\xA6\x77;city\r\n"),
            std::string::npos);
}

TEST_F(PelkIniTest, AttributesOkWritesEveryColumnAndCancelKeepsOnlyLeftColumns) {
  Start(cityPath);
  CPelkIniView* view = View();
  OnNextModal([](QDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), Q("130"));
    EXPECT_EQ(dialog->windowTitle(), Q("City.ini属性"));
    auto* keys = Control<QListWidget>(dialog, 1001);
    EXPECT_EQ(keys->count(), 4);
    EXPECT_EQ(keys->item(1)->text(), Q("Name"));
    EXPECT_EQ(Control<QComboBox>(dialog, 1002)->count(), 15);
    keys->setCurrentRow(3);
    Control<QLineEdit>(dialog, 1004)->setText(Q("0"));  // becomes 80
    // Leaving a list row is what commits its fields. Moving from row 3 to row 1 stores the width
    // just typed, which therefore outlives Cancel.
    keys->setCurrentRow(1);
    EXPECT_EQ(Control<QLineEdit>(dialog, 1003)->text(), Q("名称"));
    Control<QLineEdit>(dialog, 1003)->setText(Q("城"));  // not left: lost with Cancel
    Control<QPushButton>(dialog, 2)->click();
  });
  Trigger(pelkini::kIdAttributes);
  EXPECT_EQ(view->Columns()[3].width, 80);
  EXPECT_EQ(view->Columns()[1].caption, "\xC3\xFB\xB3\xC6");  // 名称
  EXPECT_EQ(view->horizontalHeader()->sectionSize(3), 70);    // the list column waits for OK
  // The empty default stands for a missing key: Cancel has changed the column in memory but
  // written nothing to the settings.
  EXPECT_EQ(platform::GetProfileString(settingsPath, "City.ini", "Gold", ""), "");

  OnNextModal([](QDialog* dialog) {
    auto* keys = Control<QListWidget>(dialog, 1001);
    keys->setCurrentRow(2);
    Control<QLineEdit>(dialog, 1003)->setText(Q("兵"));
    Control<QComboBox>(dialog, 1002)->setCurrentIndex(0);  // TEXT
    Control<QCheckBox>(dialog, 1005)->setChecked(false);
    Control<QPushButton>(dialog, 1)->click();
  });
  Trigger(pelkini::kIdAttributes);
  EXPECT_EQ(Caption(view, 2), Q("兵"));
  EXPECT_EQ(view->horizontalHeader()->sectionSize(3), 80);
  // An entry holds the caption in GBK, the width and the category's name, separated by commas.
  EXPECT_EQ(platform::GetProfileString(settingsPath, "City.ini", "Soldier", ""),
            "\xB1\xF8, 80, TEXT");
  // Gold was not touched in this dialog, yet OK writes it as well, with the width of 80 kept from
  // the cancelled one.
  EXPECT_EQ(platform::GetProfileString(settingsPath, "City.ini", "Gold", ""),
            "\xBD\xF0\xC7\xAE, 80, TEXT");
  EXPECT_EQ(platform::GetProfileString(settingsPath, "City.ini", "Language", ""), "0");
  EXPECT_EQ(Cell(view, 0, 2), Q("2"));  // no category any more
  EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(PelkIniTest, ModifyStoresChangedFieldsIntoEverySelectedRow) {
  Start(cityPath);
  CPelkIniView* view = View();
  // Rows 0 and 2 are selected and row 1 is left out between them, so a write that ignored the
  // selection would show in the checks on row 1.
  view->selectionModel()->select(view->model()->index(0, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  view->selectionModel()->select(view->model()->index(2, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  OnNextModal([](QDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), Q("131"));
    EXPECT_EQ(dialog->windowTitle(), Q("Dialog"));
    auto* grid = Control<pelkini::CRecordGrid>(dialog, 1001);
    ASSERT_NE(grid, nullptr);
    // The grid is a record turned on its side: grid row n stands for column n of the file, with
    // the caption in cell 0 and the value in cell 1.
    EXPECT_EQ(grid->ItemText(1, 0), Q("名称"));
    EXPECT_EQ(grid->ItemText(1, 1), Q("长安"));  // the first selected row, by name
    // The item data is the stored number behind the shown name.
    EXPECT_EQ(grid->ItemData(1), 1);
    // The choice box lists the category's names after "无".
    grid->BeginChoiceEdit(1, 1);
    QComboBox* choice = grid->ChoiceBox();
    ASSERT_EQ(choice->count(), 3);
    EXPECT_EQ(choice->itemText(0), Q("无"));
    EXPECT_EQ(choice->currentText(), Q("长安"));
    choice->setCurrentIndex(2);  // 洛阳
    // Starting an edit in another cell ends the open one: the choice box disappears and its pick
    // is kept for grid row 1.
    grid->BeginTextEdit(3, 1);
    EXPECT_TRUE(choice->isHidden());
    grid->EditBox()->setText(Q("777"));
    grid->BeginChoiceEdit(2, 1);  // opened and left unchanged: still counts as changed
    // No other edit follows that would end this one, so it is ended by hand before the flags are
    // read.
    grid->EndEdit();
    EXPECT_TRUE(grid->IsRowChanged(1));
    EXPECT_TRUE(grid->IsRowChanged(2));
    EXPECT_TRUE(grid->IsRowChanged(3));
    EXPECT_FALSE(grid->IsRowChanged(0));
    Control<QPushButton>(dialog, 1)->click();
  });
  Trigger(pelkini::kIdModify);
  EXPECT_EQ(Cell(view, 0, 1), Q("洛阳"));
  EXPECT_EQ(Cell(view, 2, 1), Q("洛阳"));
  EXPECT_EQ(Cell(view, 1, 1), Q("洛阳"));  // row 1 held 2 already
  EXPECT_EQ(Cell(view, 0, 3), Q("777"));
  EXPECT_EQ(Cell(view, 2, 3), Q("777"));
  EXPECT_EQ(Cell(view, 1, 3), Q("0"));     // not selected
  EXPECT_EQ(Cell(view, 0, 2), Q("骑兵"));  // changed flag but the same value
  EXPECT_EQ(Cell(view, 2, 2), Q("骑兵"));  // the first row's value goes to every row
  EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(PelkIniTest, ModifyReachesEverySelectedRowOfALargeFile) {
  std::string rows;
  // B starts as 2 in each record, so a 9 found later can only come from the command.
  for (int i = 0; i < 5000; ++i) rows += "[R" + std::to_string(i) + "]\r\nA = 1\r\nB = 2\r\n";
  const std::string path = dir.Write("Large.ini", rows);
  Start(path);
  CPelkIniView* view = View();
  view->selectAll();
  OnNextModal([](QDialog* dialog) {
    auto* grid = Control<pelkini::CRecordGrid>(dialog, 1001);
    grid->BeginTextEdit(1, 1);
    grid->EditBox()->setText(Q("9"));
    Control<QPushButton>(dialog, 1)->click();
  });
  Trigger(pelkini::kIdModify);
  newer::SIniData* data = Doc()->Data();
  int changed = 0;
  for (int i = 0; i < 5000; ++i) changed += data->GetField(i, "B", 1) == "9" ? 1 : 0;
  EXPECT_EQ(changed, 5000);
}

// A field's value typed into the record grid that the file would not give back is not taken: the
// user is told at once, the field keeps its value and OK stores nothing.
TEST_F(PelkIniTest, ModifyRefusesAValueTheFileWouldNotGiveBack) {
  Start(cityPath);
  // Saving first gives the file the layout that Save itself writes; a difference found at the end
  // then comes from the refused value and not from formatting.
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  const std::string before = testsupport::ReadBytes(cityPath);
  View()->selectAll();
  QStringList told;
  OnNextModal([&told](QDialog* dialog) {
    auto* grid = Control<pelkini::CRecordGrid>(dialog, pelkini::kIdRecordGrid);
    ASSERT_NE(grid, nullptr);
    // The cell is clicked and typed into instead of calling BeginTextEdit, so the refusal is met
    // on the path a user takes.
    const QRect cell = grid->visualRect(grid->model()->index(3, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    auto* editor = grid->findChild<QLineEdit*>(QString::number(pelkini::kIdCellEditor));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, Q("5;6"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Taken before OK is clicked, which shows that Return brings up the message and not the
    // closing of the dialog.
    told = common::MessageBox::TakeShownTexts();
    EXPECT_EQ(grid->ItemText(3, 1), Q("100"));
    EXPECT_FALSE(grid->IsRowChanged(3));
    Control<QPushButton>(dialog, 1)->click();
  });
  Trigger(pelkini::kIdModify);
  EXPECT_EQ(told, QStringList{Q("没有存入任何内容。“金钱”的“5;6”不能存入：“;”在文件中开始注释，"
                                "其后的内容再次读入时会丢失")});
  EXPECT_EQ(Cell(View(), 0, 3), Q("100"));
  EXPECT_FALSE(Doc()->IsModified());
  ASSERT_TRUE(Frame()->SaveDocument(Doc()));
  EXPECT_EQ(testsupport::ReadBytes(cityPath), before);
}

TEST_F(PelkIniTest, CancelledModifyChangesNothing) {
  Start(cityPath);
  View()->selectAll();
  OnNextModal([](QDialog* dialog) {
    auto* grid = Control<pelkini::CRecordGrid>(dialog, 1001);
    grid->BeginTextEdit(3, 1);
    grid->EditBox()->setText(Q("1"));
    // The edit box is still open at this point, so the 1 typed into it must be dropped together
    // with the dialog.
    Control<QPushButton>(dialog, 2)->click();
  });
  Trigger(pelkini::kIdModify);
  EXPECT_EQ(Cell(View(), 0, 3), Q("100"));
  EXPECT_FALSE(Doc()->IsModified());
}

}  // namespace
}  // namespace pelkini_test
