#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace common {

// File dialogs that a test can answer in advance: a queued answer (a path, or empty for Cancel) is
// returned without showing the dialog.
class FileDialog {
 public:
  static QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter);
  static QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& file,
                                 const QString& filter);

  static void QueueAnswer(const QString& path);
  // While set, a dialog without a queued answer is not shown and counts as cancelled.
  static void SetUnattended(bool unattended);
  static size_t PendingAnswers();

 private:
  static bool TakeAnswer(QString& path);
};

}  // namespace common
