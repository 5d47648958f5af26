#include "newer/ui/CEditEx.h"

#include <limits>

#include <QKeyEvent>
#include <QPointer>

namespace pelkini {

CEditEx::CEditEx(QWidget* parent) : QLineEdit(parent) {
  // A line edit silently cuts its text at 32,767 characters; a stored value may be longer.
  setMaxLength(std::numeric_limits<int>::max());
}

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
    case Qt::Key_Escape:
      emit escapePressed();
      event->accept();
      return;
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
