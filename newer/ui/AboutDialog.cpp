/*
 * Builds the whole dialog in its constructor: an icon, a text and a default button whose click
 * accepts. The widgets are children of the dialog, so Qt deletes them with it and no pointers are
 * kept.
 */
#include "newer/ui/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "newer/ui/PelkIniMenus.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini {

AboutDialog::AboutDialog(QWidget* parent) : SDialog(kIdAboutDialog, 170, 62, parent) {
  setWindowTitle(QString::fromUtf8(kAboutCaption));
  auto* icon = new QLabel(this);
  icon->setPixmap(PelkIniMenus::ApplicationIcon().pixmap(32, 32));
  icon->setGeometry(Units(11, 17, 20, 20));
  auto* text = new QLabel(QString::fromUtf8(kAboutText), this);
  text->setGeometry(Units(40, 10, 119, 8));
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  Place(ok, kIdOk, 113, 41, 50, 14);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &AboutDialog::accept);
}

}  // namespace pelkini
