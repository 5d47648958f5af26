#pragma once

#include <QLineEdit>

namespace pelkini {

// The single-line cell editor: reports Enter, Up and Down to its owner before handling them as
// usual, reports Escape instead of passing it on, and tells when it loses the focus.
class CEditEx : public QLineEdit {
  Q_OBJECT

 public:
  explicit CEditEx(QWidget* parent = nullptr);

 signals:
  void enterPressed();
  void upPressed();
  void downPressed();
  void escapePressed();
  void focusLost();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace pelkini
