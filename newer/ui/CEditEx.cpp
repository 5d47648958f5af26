#include "newer/ui/CEditEx.h"

#include <QKeyEvent>
#include <QPointer>

namespace pelkini {

CEditEx::CEditEx(QWidget* parent) : QLineEdit(parent) {}

void CEditEx::keyPressEvent(QKeyEvent* event) {
  QPointer<CEditEx> self(this);
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit enterPressed();
      break;
    case Qt::Key_Up:
      emit upPressed();
      break;
    case Qt::Key_Down:
      emit downPressed();
      break;
    default:
      break;
  }
  if (self) QLineEdit::keyPressEvent(event);
}

void CEditEx::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit focusLost();
}

}  // namespace pelkini
