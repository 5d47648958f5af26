/*
 * Takes a document's lock as it is opened and, when somebody else holds it, lets the user choose
 * how to go on. The reply becomes a LockChoice for the caller, who keeps the lock object.
 */
#include "common/DocumentLocking.h"

#include <QDateTime>
#include <QFileInfo>

#include "common/GbkText.h"
#include "common/MessageBox.h"

namespace common {

QString LockedDocumentQuestion(const QString& name, const platform::LockOwner& owner) {
  // A start time of zero or less counts as unknown and is shown as a question mark.
  const QString since = owner.startedSeconds > 0
                            ? QDateTime::fromSecsSinceEpoch(owner.startedSeconds)
                                  .toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                            : QStringLiteral("?");
  return QStringLiteral(
             "“%1”已被另一个程序打开编辑：用户 %2，主机 %3，进程 %4（自 %5 起）。\n\n"
             "以只读方式打开：只查看，保存时另取文件名。\n"
             "仍然打开：两处都可保存，先保存的修改会被后保存的覆盖。")
      .arg(name, QString::fromStdString(owner.user), QString::fromStdString(owner.host))
      .arg(owner.pid)
      .arg(since);
}

LockChoice LockDocument(QWidget* parent, const std::string& path,
                        std::unique_ptr<platform::DocumentLock>& lock) {
  // Replaces any lock object the caller passed in, and leaves a new one there whatever the result.
  lock = std::make_unique<platform::DocumentLock>();
  platform::LockOwner owner;
  if (lock->Take(path, &owner) != platform::DocumentLock::Outcome::kHeldByOther)
    return LockChoice::kEdit;
  const QString name = QFileInfo(PathToQString(path)).fileName();
  switch (MessageBox::AskOpenLocked(parent, LockedDocumentQuestion(name, owner))) {
    case MessageBox::Answer::ReadOnly:
      return LockChoice::kReadOnly;
    case MessageBox::Answer::OpenAnyway:
      // Editing goes on without holding the lock, so kEdit alone doesn't prove that it is held.
      return LockChoice::kEdit;
    // Any other reply leaves the document unopened.
    default:
      return LockChoice::kCancel;
  }
}

QString ReadOnlyMark() { return QStringLiteral(" [只读]"); }

}  // namespace common
