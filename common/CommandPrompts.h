#pragma once

#include <QString>

namespace common {

// The status-bar prompt of one of the standard commands both programs share (open, save, the
// clipboard, the recent files, the window and view toggles); empty for any other id.
QString StandardCommandPrompt(int id);

}  // namespace common
