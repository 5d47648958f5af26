#pragma once

#include <QDialog>

namespace orvoini {

// Dialog 100: the program's name and version.
class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 100;
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace orvoini
