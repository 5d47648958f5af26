#pragma once

class QMdiArea;

namespace pelkini {

// F6 and Shift+F6: the panes of the frame are its document windows, each one list. Activates the
// next (or previous) document window and gives its list the keyboard, ending an edit in the list
// that is left; with one window open, brings the keyboard back to its list.
void MoveToPane(QMdiArea& area, bool next);

}  // namespace pelkini
