#pragma once

#include <QApplication>
#include <QProgressDialog>

namespace testsupport {

// The progress dialog of a long load, save or conversion, when it is shown.
inline QProgressDialog* ShownLongWorkProgress() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QProgressDialog*>(widget);
    if (dialog != nullptr && dialog->objectName() == QStringLiteral("longWorkProgress") &&
        dialog->isVisible())
      return dialog;
  }
  return nullptr;
}

}  // namespace testsupport
