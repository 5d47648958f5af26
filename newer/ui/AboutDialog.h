#pragma once

#include "newer/ui/SDialog.h"

namespace pelkini {

// Dialog 100: the program's name and version.
class AboutDialog : public SDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace pelkini
