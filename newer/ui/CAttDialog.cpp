/*
 * Edits a list of view columns through one set of input fields shared by all rows. Selecting a row
 * first writes the fields back to the column shown before, then loads the new one; accepting
 * writes back the last one. The columns are held by reference, so the caller's vector must outlive
 * the dialog and keep its size while it is open.
 */
#include "newer/ui/CAttDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/GbkText.h"
#include "newer/data/SAppState.h"
#include "platform/Decimal.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini {

CAttDialog::CAttDialog(const newer::SAppState& app, std::vector<SViewColumn>& columns,
                       QWidget* parent)
    : SDialog(kIdAttributeDialog, 201, 143, parent), m_columns(columns) {
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  Place(ok, kIdOk, 91, 122, 50, 14);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  Place(cancel, kIdCancel, 144, 122, 50, 14);
  m_wndKeys = new QListWidget(this);
  Place(m_wndKeys, kIdColumnList, 7, 7, 79, 129);
  m_wndCategory = new QComboBox(this);
  Place(m_wndCategory, kIdCategoryBox, 116, 72, 78, 14);
  m_wndCaption = new QLineEdit(this);
  Place(m_wndCaption, kIdCaptionEdit, 116, 26, 78, 14);
  m_wndWidth = new QLineEdit(this);
  Place(m_wndWidth, kIdWidthEdit, 116, 49, 78, 14);
  m_wndLanguage = new QCheckBox(QStringLiteral("繁体版"), this);
  m_wndLanguage->setLayoutDirection(Qt::RightToLeft);
  Place(m_wndLanguage, kIdLanguageCheck, 92, 9, 40, 10);
  const struct {
    const char* text;
    int y;
  } labels[] = {{"名称", 28}, {"宽度", 52}, {"类型", 74}};
  for (const auto& label : labels) {
    auto* widget = new QLabel(QString::fromUtf8(label.text), this);
    widget->setGeometry(Units(93, label.y, 22, 10));
  }

  for (const SViewColumn& column : m_columns) {
    m_wndKeys->addItem(common::GbkToQString(column.key));
  }
  for (int32_t slot = 0; slot < newer::SAppState::kCategorySlots; ++slot) {
    const std::string& name = app.m_strCategoryName[slot];
    // Unnamed slots are left out, so a box index is not a slot number; the slot travels as item
    // data. With names only in slots 0 and 3, index 1 carries slot 3.
    if (!name.empty()) m_wndCategory->addItem(common::GbkToQString(name), slot);
  }
  m_wndKeys->setCurrentRow(-1);
  m_wndCategory->setCurrentIndex(-1);

  connect(m_wndKeys, &QListWidget::currentRowChanged, this, [this] { OnSelectionChange(); });
  connect(ok, &QPushButton::clicked, this, &CAttDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &CAttDialog::reject);
}

void CAttDialog::SetLanguage(int32_t language) {
  // Any nonzero value checks the box, but accept reads the box back as 0 or 1.
  m_nLanguage = language;
  m_wndLanguage->setChecked(language != 0);
}

void CAttDialog::SaveColumn(int column) {
  // Before the first selection the current row is -1, and nothing is saved.
  if (column < 0 || column >= static_cast<int>(m_columns.size())) return;
  SViewColumn& target = m_columns[static_cast<size_t>(column)];
  target.caption = common::QStringToGbk(m_wndCaption->text());
  target.width = platform::AtoI(common::QStringToGbk(m_wndWidth->text()));
  const int chosen = m_wndCategory->currentIndex();
  target.category = chosen >= 0 ? m_wndCategory->itemData(chosen).toInt() : -1;
  if (target.caption.empty()) target.caption = target.key;
  // Zero and negative widths become 80, the default of a new column.
  if (target.width < 1) target.width = 80;
  if (target.category < 0) target.category = 0;
}

void CAttDialog::OnSelectionChange() {
  // Must run before m_nCurrent changes, since the fields still hold the values of the row being
  // left.
  SaveColumn(m_nCurrent);
  m_nCurrent = m_wndKeys->currentRow();
  if (m_nCurrent < 0) return;
  const SViewColumn& column = m_columns[static_cast<size_t>(m_nCurrent)];
  m_wndCaption->setText(common::GbkToQString(column.caption));
  m_wndWidth->setText(QString::number(column.width));
  const int found = m_wndCategory->findData(column.category);
  if (found >= 0) m_wndCategory->setCurrentIndex(found);
}

void CAttDialog::accept() {
  // No selection change follows the last edit, so the row still shown is saved here.
  SaveColumn(m_nCurrent);
  m_nLanguage = m_wndLanguage->isChecked() ? 1 : 0;
  SDialog::accept();
}

}  // namespace pelkini
