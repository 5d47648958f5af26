/*
 * Ends the edit in the list being left before the switch, so it closes while its window is still
 * current.
 */
#include "newer/ui/PaneFocus.h"

#include <QMdiArea>

#include "newer/ui/CChildFrame.h"
#include "newer/ui/CPelkIniView.h"

namespace pelkini {

void MoveToPane(QMdiArea& area, bool next) {
  auto* left = qobject_cast<CChildFrame*>(area.currentSubWindow());
  if (!left) return;
  left->View()->EndEdit();
  if (next) {
    area.activateNextSubWindow();
  } else {
    area.activatePreviousSubWindow();
  }
  // Asked again because the activation above may have changed it.
  if (auto* reached = qobject_cast<CChildFrame*>(area.currentSubWindow())) {
    reached->View()->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace pelkini
