/*
 * Builds a dialog entirely in its constructor: icon, text and button share one row, where the text
 * takes the spare width.
 */
#include "older/ui/CAboutDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/orvoini/OrvoResources.h"

namespace orvoini {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(kTemplateId));
  setWindowTitle(AboutCaption());
  auto* icon = new QLabel(this);
  icon->setPixmap(ApplicationIcon().pixmap(32, 32));
  auto* text = new QLabel(AboutText(), this);
  auto* ok = new QPushButton(OkText(), this);
  ok->setObjectName(QStringLiteral("1"));
  // As the default button it also answers Enter, and its click closes the dialog as accepted.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addWidget(text, 1);
  row->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
}

}  // namespace orvoini
