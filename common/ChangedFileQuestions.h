#pragma once

#include <QString>

#include "common/MessageBox.h"

class QWidget;

namespace common {

// What both programs ask when another program changed a file they have open, named by `name`.

// Before saving over it: 覆盖 / 重新载入 / 取消.
MessageBox::Answer AskSaveOverChangedFile(QWidget* parent, const QString& name);

// Seen while the program runs. A document without unsaved changes is offered to be read again
// (true: read it again); one with unsaved changes is only warned about, since its save asks first.
bool OfferReloadOfChangedFile(QWidget* parent, const QString& name, bool modified);

}  // namespace common
