/*
 * Builds and runs a dialog that edits the caption and category of one column at a time. Initialise
 * fills both lists and shows the first column. From then on current_ names the column whose values
 * are in the boxes, and each move to another row first saves that column and then loads the new
 * one. accept saves the column still on show, so Columns() then holds the edits.
 */
#include "older/ui/SItemPropDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/GbkText.h"
#include "older/ui/CategoryTable.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini {

SItemPropDialog::SItemPropDialog(const older::SColumnSet& columns,
                                 std::vector<std::string> defaultNames, QWidget* parent)
    : QDialog(parent), columns_(columns), defaultNames_(std::move(defaultNames)) {
  setObjectName(QString::number(kTemplateId));
  setWindowTitle(QStringLiteral("Dialog"));
  setFixedSize(298, 258);
  list_ = new QListWidget(this);
  list_->setObjectName(QString::number(kColumnsId));
  list_->setGeometry(11, 11, 117, 202);
  auto* captionLabel = new QLabel(QStringLiteral("名称"), this);
  captionLabel->move(152, 14);
  caption_ = new QLineEdit(this);
  caption_->setObjectName(QString::number(kCaptionId));
  caption_->setGeometry(195, 11, 86, 23);
  auto* categoryLabel = new QLabel(QStringLiteral("类型"), this);
  categoryLabel->move(152, 61);
  category_ = new QComboBox(this);
  category_->setObjectName(QString::number(kCategoryId));
  category_->setGeometry(195, 58, 85, 23);
  auto* ok = new QPushButton(OkText(), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setGeometry(64, 224, 80, 23);
  ok->setDefault(true);
  auto* cancel = new QPushButton(CancelText(), this);
  cancel->setObjectName(QStringLiteral("2"));
  cancel->setGeometry(173, 224, 80, 23);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::currentRowChanged, this, &SItemPropDialog::OnSelectionChanged);
}

void SItemPropDialog::Initialise() {
  // Without the blocker, clearing and refilling the list would call OnSelectionChanged in
  // mid-setup, and SaveCurrent could write half-filled boxes into a column. It also keeps
  // setCurrentRow silent, so current_ and the boxes are set by hand below.
  const QSignalBlocker blocker(list_);
  category_->clear();
  for (int i = 0; i < kCategoryCount; ++i)
    category_->addItem(QString::fromLatin1(CategoryAt(i).name));
  list_->clear();
  for (int i = 0; i < columns_.count; ++i) {
    const size_t column = static_cast<size_t>(i);
    list_->addItem(
        common::GbkToQString(column < defaultNames_.size() ? defaultNames_[column] : ""));
  }
  current_ = -1;
  if (columns_.count > 0) {
    list_->setCurrentRow(0);
    current_ = 0;
    ShowColumn(0);
  }
}

int SItemPropDialog::exec() {
  Initialise();
  return QDialog::exec();
}

void SItemPropDialog::accept() {
  // Saving otherwise happens when the row changes, so the last edited column would be lost without
  // this call.
  SaveCurrent();
  QDialog::accept();
}

void SItemPropDialog::SaveCurrent() {
  // Rejects column 0, which is never changed, as well as -1 for no selection.
  if (current_ < 1 || current_ >= columns_.count) return;
  const size_t column = static_cast<size_t>(current_);
  std::string caption = common::QStringToGbk(caption_->text());
  if (caption.empty() && column < defaultNames_.size()) caption = defaultNames_[column];
  columns_.captions[column] = caption;
  // An index of -1 means nothing is chosen, and the column then keeps its stored category. This
  // also preserves a number outside the list, which ShowColumn shows as no choice.
  if (category_->currentIndex() >= 0) columns_.categories[column] = category_->currentIndex();
}

void SItemPropDialog::ShowColumn(int column) {
  if (column < 0 || column >= columns_.count) return;
  const size_t index = static_cast<size_t>(column);
  caption_->setText(common::GbkToQString(columns_.captions[index]));
  const int category = columns_.categories[index];
  category_->setCurrentIndex(category >= 0 && category < kCategoryCount ? category : -1);
}

void SItemPropDialog::OnSelectionChanged(int row) {
  // Must run before current_ moves on, or the boxes of the old column would be written into the
  // new one.
  SaveCurrent();
  current_ = row;
  ShowColumn(row);
}

}  // namespace orvoini
