#pragma once

#include <QString>
#include <memory>
#include <string>

#include "platform/DocumentLock.h"

class QWidget;

namespace common {

// What the user may do with a document being opened, as far as its lock says.
enum class LockChoice {
  kEdit,      // the lock is held (or could not be made, or the user opens it anyway)
  kReadOnly,  // another holds it: the document is shown, and a save asks for another name
  kCancel,    // not opened
};

// Takes the lock of the document at `path` into `lock` (made here). When a live owner holds it,
// asks who holds it and what to do; a stale lock is taken over silently, and a lock that cannot
// be made (a read-only folder) opens the document without one.
LockChoice LockDocument(QWidget* parent, const std::string& path,
                        std::unique_ptr<platform::DocumentLock>& lock);

// The question naming the owner of a lock on the file `name`.
QString LockedDocumentQuestion(const QString& name, const platform::LockOwner& owner);

// Follows the title of a document opened read-only.
QString ReadOnlyMark();

}  // namespace common
