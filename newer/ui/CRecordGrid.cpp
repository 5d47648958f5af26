/*
 * Shows a record as rows of caption and value in a two-column item model and edits the value cells
 * in place, with the base grid's edit box or with a drop-down of category names. StartEditAt picks
 * the editor from the row's category, and both ways of starting call EndEdit first, so an open
 * choice is written back before the next edit begins. CreateEditors has to run before a choice
 * edit, which does nothing without its box. A chosen value is kept twice: as text in the edited
 * cell and as a number on the caption item of the same row.
 */
#include "newer/ui/CRecordGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

#include "common/GbkText.h"
#include "common/GridEditing.h"
#include "newer/data/SIniData.h"
#include "newer/ui/DocumentTableModel.h"

namespace pelkini {
namespace {

// One past Qt::UserRole + 1, the role QStandardItem uses by default for its data.
constexpr int kItemDataRole = Qt::UserRole + 2;

}  // namespace

CRecordGrid::CRecordGrid(const newer::SAppState& app, QWidget* parent)
    : common::CListCtrlEx(parent), m_app(app) {
  m_pItems = new QStandardItemModel(0, 2, this);
  m_pItems->setHorizontalHeaderLabels({QStringLiteral("属性"), QStringLiteral("数值")});
  m_pItems->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
  m_pItems->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setModel(m_pItems);
}

// The model takes ownership of both items. The zero added to m_changed keeps its index equal to
// the row number.
void CRecordGrid::AppendRow(const QString& caption, const QString& value) {
  auto* name = new QStandardItem(caption);
  name->setTextAlignment(Qt::AlignCenter);
  auto* text = new QStandardItem(value);
  text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_pItems->appendRow({name, text});
  m_changed.push_back(0);
}

QString CRecordGrid::ItemText(int row, int column) const {
  const QStandardItem* item = m_pItems->item(row, column);
  return item ? item->text() : QString();
}

void CRecordGrid::SetItemText(int row, int column, const QString& text) {
  if (QStandardItem* item = m_pItems->item(row, column)) item->setText(text);
}

// The number sits on the caption item. A row without an item or a stored number gives 0, the same
// number the "无" choice carries.
int32_t CRecordGrid::ItemData(int row) const {
  const QStandardItem* item = m_pItems->item(row, 0);
  return item ? item->data(kItemDataRole).toInt() : 0;
}

void CRecordGrid::SetItemData(int row, int32_t value) {
  if (QStandardItem* item = m_pItems->item(row, 0)) item->setData(value, kItemDataRole);
}

bool CRecordGrid::IsRowChanged(int row) const {
  return row >= 0 && row < static_cast<int>(m_changed.size()) &&
         m_changed[static_cast<size_t>(row)] != 0;
}

void CRecordGrid::MarkChanged(int row) {
  if (row < 0) return;
  // Rows skipped over by the resize count as unchanged: with 3 flags, marking row 5 makes 6 of
  // them, and rows 3 and 4 stay 0.
  if (row >= static_cast<int>(m_changed.size())) m_changed.resize(static_cast<size_t>(row) + 1);
  m_changed[static_cast<size_t>(row)] = 1;
}

int32_t CRecordGrid::RowCategory(int row) const {
  if (!m_pCategories || row < 0 || row >= static_cast<int>(m_pCategories->size())) return 0;
  return (*m_pCategories)[static_cast<size_t>(row)];
}

void CRecordGrid::CreateEditors() {
  common::CListCtrlEx::CreateEditors();
  EditBox()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  EditBox()->setFont(font());
  // Keeps a second call from making another box. As a child of the viewport, the box is positioned
  // in viewport coordinates.
  if (!m_wndChoice) {
    m_wndChoice = new QComboBox(viewport());
    m_wndChoice->setObjectName(QString::number(kChoiceBoxId));
    m_wndChoice->setFont(font());
    m_wndChoice->setGeometry(0, 0, 0, 0);
    m_wndChoice->hide();
    m_wndChoice->installEventFilter(this);
  }
}

void CRecordGrid::StartEditAt(int row, int column) {
  if (column > 0 && row >= 0) {
    if (RowCategory(row) != 0) {
      BeginChoiceEdit(row, column);
    } else {
      BeginTextEdit(row, column);
    }
    return;
  }
  if (EditBox()) EditBox()->hide();
}

void CRecordGrid::BeginTextEdit(int row, int column) {
  EndEdit();
  if (column < 1 || row < 0) {
    if (EditBox()) EditBox()->hide();
    return;
  }
  common::CListCtrlEx::BeginTextEdit(row, column);
}

void CRecordGrid::BeginChoiceEdit(int row, int column) {
  // Has to come before SetEditCell: EndEdit writes an open choice to EditRow() and EditColumn(),
  // which would otherwise already name the new cell.
  EndEdit();
  if (!m_wndChoice) return;
  if (column < 1 || row < 0) {
    m_wndChoice->hide();
    return;
  }
  SetEditCell(row, column);
  m_wndChoice->clear();
  // Index 0 means no choice. EndEdit relies on this place: index 0, or -1 for no selection,
  // empties the cell and stores 0.
  m_wndChoice->addItem(QStringLiteral("无"), 0);
  const int32_t current = ItemData(row);
  const int32_t slot = RowCategory(row);
  // Names are shown as the list shows them: a Traditional text table in Simplified form.
  newer::ForEachCategoryName(m_app, slot, [&](int32_t v, const std::string& name) {
    const QString text =
        slot == newer::SAppState::kGeneralCategory && v >= newer::SAppState::kFirstUnnamedGeneral
            ? QString::number(v)
            : common::GbkToQString(name);
    if (text.isEmpty()) return true;
    m_wndChoice->addItem(text, v);
    if (v == current) m_wndChoice->setCurrentIndex(m_wndChoice->count() - 1);
    return true;
  });
  PlaceEditor(m_wndChoice, row, column);
  m_wndChoice->showPopup();
}

bool CRecordGrid::SetCellValue(int row, int column, const QString& text) {
  // Every field is a data-file value: one the file would not give back is not taken.
  if (const QString why = ReadBackMisfit(text, false); !why.isEmpty()) {
    common::WarnEditRefused(this, QStringLiteral("“%1”").arg(ItemText(row, 0)), text, why);
    return false;
  }
  // A value the base class turns down leaves the row unmarked.
  if (!common::CListCtrlEx::SetCellValue(row, column, text)) return false;
  MarkChanged(row);
  return true;
}

void CRecordGrid::EndEdit() {
  // A call that arrives while an edit is being ended, for instance out of NotifyCellChanged,
  // returns here, so the choice is not written twice.
  if (m_bEnding) return;
  m_bEnding = true;
  common::CListCtrlEx::EndEdit();
  if (m_wndChoice && !m_wndChoice->isHidden()) {
    const int row = EditRow();
    const int column = EditColumn();
    const int chosen = m_wndChoice->currentIndex();
    if (chosen >= 1) {
      SetItemText(row, column, m_wndChoice->itemText(chosen));
      SetItemData(row, m_wndChoice->itemData(chosen).toInt());
    } else {
      SetItemText(row, column, QString());
      SetItemData(row, 0);
    }
    // The row counts as changed even when the same item was chosen again, since the old value is
    // not compared.
    MarkChanged(row);
    NotifyCellChanged(row, column);
    HideChoiceBox();
  }
  m_bEnding = false;
}

void CRecordGrid::CancelEdit() {
  if (m_wndChoice && !m_wndChoice->isHidden()) HideChoiceBox();
  common::CListCtrlEx::CancelEdit();
}

void CRecordGrid::HideChoiceBox() {
  m_wndChoice->hidePopup();
  // As with the edit box: the grid takes the focus first, so the current cell stays.
  if (m_wndChoice->hasFocus()) setFocus(Qt::OtherFocusReason);
  m_wndChoice->hide();
}

bool CRecordGrid::eventFilter(QObject* watched, QEvent* event) {
  // The open drop-down list takes its own keys; these reach the closed choice box.
  if (m_wndChoice && watched == m_wndChoice && EndOrCancelOnKey(event)) return true;
  return common::CListCtrlEx::eventFilter(watched, event);
}

}  // namespace pelkini
