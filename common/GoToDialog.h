#pragma once

#include <QDialog>

class QLineEdit;

namespace common {

// 转到: asks for a record's id or name.
class GoToDialog : public QDialog {
  Q_OBJECT

 public:
  explicit GoToDialog(QWidget* parent = nullptr);

  QString Target() const;

 private:
  QLineEdit* target_;
};

}  // namespace common
