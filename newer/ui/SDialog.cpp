/*
 * Sizes dialogs and places their controls in dialog units, which Units turns into pixels.
 */
#include "newer/ui/SDialog.h"

#include <QFontMetrics>

namespace pelkini {

SDialog::SDialog(int templateId, int widthUnits, int heightUnits, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::number(templateId));
  setWindowTitle(QStringLiteral("Dialog"));
  setModal(true);
  // Uses the font of this moment; a later font change does not resize the dialog.
  const QRect size = Units(0, 0, widthUnits, heightUnits);
  setFixedSize(size.width(), size.height());
}

int SDialog::DoModalWithTitle(const QString& title) {
  if (!title.isEmpty()) setWindowTitle(title);
  return exec();
}

// With an average width of 6 and a height of 16 pixels, 50 by 14 units give 75 by 28 pixels;
// fractions are cut off.
QRect SDialog::Units(int x, int y, int width, int height) const {
  const QFontMetrics metrics(font());
  const double horizontal = metrics.averageCharWidth() / 4.0;
  const double vertical = metrics.height() / 8.0;
  return QRect(static_cast<int>(x * horizontal), static_cast<int>(y * vertical),
               static_cast<int>(width * horizontal), static_cast<int>(height * vertical));
}

void SDialog::Place(QWidget* control, int id, int x, int y, int width, int height) const {
  control->setObjectName(QString::number(id));
  control->setGeometry(Units(x, y, width, height));
}

}  // namespace pelkini
