/*
 * Edits a record's name and description as plain text in a modal dialog with fixed pixel geometry.
 * The two strings are set before exec(), which copies them into the boxes; accept() copies the
 * boxes back, and the getters then return the result. Between these points the strings and the
 * boxes may differ, so a cancelled dialog still returns the strings it was given.
 */
#include "older/ui/CStringDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "resources/orvoini/OrvoResources.h"

namespace orvoini {

CStringDialog::CStringDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(kTemplateId));
  setWindowTitle(QStringLiteral("Dialog"));
  setFixedSize(370, 224);
  auto* nameLabel = new QLabel(QStringLiteral("名称"), this);
  nameLabel->move(27, 14);
  nameBox_ = new QPlainTextEdit(this);
  nameBox_->setObjectName(QString::number(kNameId));
  nameBox_->setGeometry(66, 11, 114, 25);
  nameBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  nameBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* descriptionLabel = new QLabel(QStringLiteral("说明"), this);
  descriptionLabel->move(26, 48);
  descriptionBox_ = new QPlainTextEdit(this);
  descriptionBox_->setObjectName(QString::number(kDescriptionId));
  descriptionBox_->setGeometry(66, 45, 272, 139);
  descriptionBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* ok = new QPushButton(OkText(), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setGeometry(99, 191, 80, 23);
  ok->setDefault(true);
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton(CancelText(), this);
  cancel->setObjectName(QStringLiteral("2"));
  cancel->setGeometry(192, 191, 80, 23);
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CStringDialog::Initialise() {
  nameBox_->setPlainText(name_);
  descriptionBox_->setPlainText(description_);
}

// Loads the boxes on every run, so a dialog used again after a cancel shows the stored strings and
// not the abandoned typing.
int CStringDialog::exec() {
  Initialise();
  return QDialog::exec();
}

// The strings must be taken before the base call, which ends the modal loop and lets the caller
// read them.
void CStringDialog::accept() {
  name_ = nameBox_->toPlainText();
  description_ = descriptionBox_->toPlainText();
  QDialog::accept();
}

}  // namespace orvoini
