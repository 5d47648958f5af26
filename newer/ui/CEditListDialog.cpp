/*
 * Shows one record as a two-column form and, on OK, turns the rows back into strings. The
 * constructor notes each column's category, then FillRows adds one row per column in the same
 * order, so row i, m_categories[i] and m_values[i] all belong to columns[i]. Nothing is written to
 * the record here: the caller reads Values() and IsChanged() once the dialog has ended.
 */
#include "newer/ui/CEditListDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>

#include "common/GbkText.h"
#include "newer/data/SIniData.h"
#include "newer/ui/CRecordGrid.h"
#include "platform/Decimal.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini {

CEditListDialog::CEditListDialog(const newer::SAppState& app, newer::SIniData& data,
                                 const std::vector<SViewColumn>& columns, int32_t record,
                                 QWidget* parent)
    : SDialog(kIdRecordDialog, 166, 234, parent), m_data(data), m_nRecord(record) {
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  Place(ok, kIdOk, 27, 213, 50, 14);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  Place(cancel, kIdCancel, 89, 213, 50, 14);
  m_wndList = new CRecordGrid(app, this);
  Place(m_wndList, kIdRecordGrid, 7, 7, 152, 201);

  for (const SViewColumn& column : columns) m_categories.push_back(column.category);
  // The grid gets the address of the member vector, which lives as long as the dialog; a local
  // vector could leave it with a dangling pointer.
  m_wndList->SetRowCategories(&m_categories);
  m_wndList->horizontalHeader()->resizeSection(0, kCaptionWidth);
  m_wndList->horizontalHeader()->resizeSection(1, kValueWidth);
  m_wndList->horizontalHeader()->setSectionsMovable(true);
  m_wndList->setShowGrid(true);
  m_wndList->CreateEditors();
  m_wndList->SetRowHeight(kRowHeight);
  FillRows(columns);
  FitColumns({ok, cancel});

  connect(ok, &QPushButton::clicked, this, &CEditListDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &CEditListDialog::reject);
  ok->setFocus();
}

void CEditListDialog::FillRows(const std::vector<SViewColumn>& columns) {
  const bool convert = m_data.language != 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    const SViewColumn& column = columns[i];
    const std::string shown = m_data.CellText(m_nRecord, column.key, column.category, 0);
    const std::string text =
        (convert && column.category == 0) ? m_data.ToDisplayText(shown, 1) : shown;
    m_wndList->AppendRow(common::GbkToQString(column.caption), common::GbkToQString(text));
    if (column.category != 0) {
      const int row = static_cast<int>(i);
      // A category row shows text but carries a number: the lookup with category 0 yields the id
      // as text, AtoI parses it, and accept() formats the number again, so an untouched "12" comes
      // out as "12".
      m_wndList->SetItemData(row, platform::AtoI(m_data.CellText(m_nRecord, column.key, 0, 0)));
    }
  }
}

void CEditListDialog::FitColumns(std::initializer_list<QWidget*> buttons) {
  // The template's width in dialog units is too narrow for the two columns at most fonts: the
  // grid grows to show both beside a vertical scroll bar, the dialog with it, the buttons stay
  // centred.
  const int needed = kCaptionWidth + kValueWidth + 2 * m_wndList->frameWidth() +
                     m_wndList->verticalScrollBar()->sizeHint().width();
  // With a 1-pixel frame and a 17-pixel scroll bar, 150 + 130 + 2 + 17 = 299; a grid 266 wide then
  // grows by 33 and each button moves right by 33 / 2 = 16.
  const int extra = needed - m_wndList->width();
  if (extra <= 0) return;
  m_wndList->resize(needed, m_wndList->height());
  setFixedSize(width() + extra, height());
  for (QWidget* button : buttons) button->move(button->x() + extra / 2, button->y());
}

bool CEditListDialog::IsChanged(int row) const { return m_wndList->IsRowChanged(row); }

void CEditListDialog::accept() {
  // The loop reads the grid's items, so an edit still open has to end first or its text would be
  // missing from m_values.
  m_wndList->EndEdit();
  const int rows = static_cast<int>(m_categories.size());
  m_values.assign(static_cast<size_t>(rows), std::string());
  for (int i = 0; i < rows; ++i) {
    m_values[static_cast<size_t>(i)] = m_categories[static_cast<size_t>(i)] != 0
                                           ? platform::FormatInt(m_wndList->ItemData(i))
                                           : common::QStringToGbk(m_wndList->ItemText(i, 1));
  }
  SDialog::accept();
}

}  // namespace pelkini
