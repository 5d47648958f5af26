/*
 * Edits one value, either as free text or by picking a name from a category whose entries carry
 * numbers. The value, category and title are set before exec(), which fills the controls from
 * them. While the dialog is open, typing a number selects its name and picking a name writes its
 * number. The text box alone decides the result: accept() reads it and ignores the combo box.
 */
#include "older/ui/CSubItemEditDialog.h"

#include <limits>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/GbkText.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/CategoryTable.h"
#include "older/ui/CellValue.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini {
namespace {

// Right edge of the value box when no names are shown: with its left edge at 12 the box becomes
// 153 wide.
constexpr int kWideValueRight = 165;

}  // namespace

CSubItemEditDialog::CSubItemEditDialog(COrvoINIApp& app, QWidget* parent)
    : QDialog(parent), app_(app) {
  setObjectName(QString::number(kTemplateId));
  setFixedSize(206, 84);
  valueBox_ = new QLineEdit(this);
  // QLineEdit stops at 32767 characters by default, which would cut a longer value without notice.
  valueBox_->setMaxLength(std::numeric_limits<int>::max());
  valueBox_->setObjectName(QString::number(kValueId));
  valueBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  valueBox_->setGeometry(12, 12, 56, 23);
  names_ = new QComboBox(this);
  names_->setObjectName(QString::number(kNamesId));
  names_->setGeometry(74, 12, 120, 23);
  auto* ok = new QPushButton(OkText(), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setGeometry(10, 50, 88, 23);
  ok->setDefault(true);
  auto* cancel = new QPushButton(CancelText(), this);
  cancel->setObjectName(QStringLiteral("2"));
  cancel->setGeometry(107, 50, 88, 23);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(valueBox_, &QLineEdit::textChanged, this, &CSubItemEditDialog::SelectNameOf);
  // activated fires for the user's choice only, not for setCurrentIndex, so a name selected by
  // SelectNameOf does not write back over the text being typed.
  connect(names_, &QComboBox::activated, this, &CSubItemEditDialog::TakeName);
}

void CSubItemEditDialog::Initialise() {
  names_->clear();
  valueBox_->setText(value_);
  if (category_ <= kNoCategory) {
    names_->hide();
    valueBox_->setGeometry(valueBox_->x(), valueBox_->y(), kWideValueRight - valueBox_->x(),
                           valueBox_->height());
  } else {
    names_->show();
    // The entry for "none" carries 0, the number SelectNameOf also gets for text that is no whole
    // number.
    names_->addItem(NoneName(), 0);
    older::ForEachCategoryName(app_.TextTable(), CategoryAt(category_),
                               [this](int32_t value, std::string_view name) {
                                 names_->addItem(app_.DisplayText(std::string(name)), value);
                                 return true;
                               });
    // Adding the first item to an empty combo box makes it current; clearing that leaves the box
    // blank when the value matches no entry.
    names_->setCurrentIndex(-1);
    // The setText above ran while the list was still empty, so its signal could select nothing and
    // the match is made here.
    SelectNameOf(valueBox_->text());
  }
  setWindowTitle(title_);
}

int CSubItemEditDialog::exec() {
  Initialise();
  return QDialog::exec();
}

void CSubItemEditDialog::accept() {
  value_ = valueBox_->text();
  QDialog::accept();
}

void CSubItemEditDialog::SelectNameOf(const QString& text) {
  if (category_ <= kNoCategory) return;
  const int32_t number = WholeNumberOrZero(common::QStringToGbk(text));
  // A negative number leaves the selection as it is.
  if (number < 0) return;
  const int entry = names_->findData(number);
  if (entry >= 0) names_->setCurrentIndex(entry);
}

void CSubItemEditDialog::TakeName(int entry) {
  if (entry < 0) return;
  // Sets off textChanged, and SelectNameOf then looks up the number just written; the selection
  // settles there because nothing writes the text again.
  valueBox_->setText(QString::number(names_->itemData(entry).toInt()));
}

}  // namespace orvoini
