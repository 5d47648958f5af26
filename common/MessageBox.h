#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <deque>

class QWidget;

namespace common {

// Message boxes with the application title as caption. A test queues the answers of the boxes it
// expects; a queued answer is returned without showing anything, and every text asked is recorded.
class MessageBox {
 public:
  enum class Answer {
    Ok,
    Yes,
    No,
    Save,
    Discard,
    Cancel,
    Overwrite,
    Reload,
    Recover,
    Later,
    ReadOnly,
    OpenAnyway
  };

  static void Inform(QWidget* parent, const QString& text);
  static void Warn(QWidget* parent, const QString& text);
  static Answer AskYesNo(QWidget* parent, const QString& text);
  static Answer AskOkCancel(QWidget* parent, const QString& text);
  // The save question before closing: 保存 / 不保存 / 取消.
  static Answer AskSave(QWidget* parent, const QString& text);
  // Before saving over a file another program changed: 覆盖 / 重新载入 / 取消.
  static Answer AskOverwriteReload(QWidget* parent, const QString& text);
  // About changes a crash left in a recovery journal: 恢复 / 丢弃 (Discard) / 稍后.
  static Answer AskRecover(QWidget* parent, const QString& text);
  // About a file another program holds open: 以只读方式打开 / 仍然打开 / 取消.
  static Answer AskOpenLocked(QWidget* parent, const QString& text);

  static void QueueAnswer(Answer answer);
  // While set, a box without a queued answer is not shown: it answers Cancel (or Ok) at once.
  static void SetUnattended(bool unattended);
  static QStringList TakeShownTexts();
  static size_t PendingAnswers();

 private:
  static Answer Show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                     QMessageBox::StandardButtons buttons, Answer fallback,
                     const QString& objectName = {});
};

}  // namespace common
