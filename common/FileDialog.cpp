/*
 * Wraps Qt's open and save dialogs so that prepared answers can stand in for them. Both functions
 * ask TakeAnswer first and show a real dialog only when it returns false.
 */
#include "common/FileDialog.h"

#include <QFileDialog>
#include <deque>

namespace common {
namespace {

// One queue serves open and save dialogs alike, so answers must be queued in the order the dialogs
// will come up. As a local static it exists from its first use.
std::deque<QString>& Answers() {
  static std::deque<QString> answers;
  return answers;
}

bool& Unattended() {
  static bool unattended = false;
  return unattended;
}

}  // namespace

QString FileDialog::GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) {
  QString path;
  if (TakeAnswer(path)) return path;
  return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString FileDialog::GetSaveFileName(QWidget* parent, const QString& caption, const QString& file,
                                    const QString& filter) {
  QString path;
  if (TakeAnswer(path)) return path;
  return QFileDialog::getSaveFileName(parent, caption, file, filter);
}

void FileDialog::QueueAnswer(const QString& path) { Answers().push_back(path); }

void FileDialog::SetUnattended(bool unattended) { Unattended() = unattended; }

size_t FileDialog::PendingAnswers() { return Answers().size(); }

// True means the dialog is settled, even with an empty path. Queued answers go before the
// unattended setting: after queueing "a" and then an empty path, the first dialog returns "a" and
// the second is cancelled.
bool FileDialog::TakeAnswer(QString& path) {
  if (!Answers().empty()) {
    path = Answers().front();
    Answers().pop_front();
    return true;
  }
  if (Unattended()) {
    path.clear();
    return true;
  }
  return false;
}

}  // namespace common
