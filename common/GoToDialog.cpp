/*
 * Builds a one-line prompt with two buttons; the caller runs it and reads Target() once it is
 * accepted. Blank input can be accepted too and comes back as an empty string, so the caller has
 * to check for it.
 */
#include "common/GoToDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace common {

GoToDialog::GoToDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("goToDialog"));
  setWindowTitle(QStringLiteral("转到"));
  auto* label = new QLabel(QStringLiteral("记录的编号或名称(&N):"), this);
  target_ = new QLineEdit(this);
  target_->setObjectName(QStringLiteral("goToText"));
  // The Alt+N mnemonic in the label moves the focus to the edit only through this buddy link.
  label->setBuddy(target_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("转到"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("goToOk"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(target_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  setMinimumWidth(280);
}

QString GoToDialog::Target() const { return target_->text().trimmed(); }

}  // namespace common
