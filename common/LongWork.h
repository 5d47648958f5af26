#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace common {

// Loads long enough to freeze the window run on a worker thread while the GUI thread keeps
// handling events, with a progress dialog (object name "longWorkProgress") and its Cancel button.
// The work must not touch widgets or anything the GUI uses: it fills an object nobody sees yet,
// so until it ends there is nothing to edit. Input to every other window is held back meanwhile,
// so no command runs in between.
class LongWork {
 public:
  // Work that reads fewer than `bytes` runs at once on the GUI thread; the dialog shows once the
  // work has run `showAfterMs`. Tests lower both.
  static void SetLimits(uint64_t bytes, int showAfterMs);

  // Runs `work`, which reads about `bytes` and reports through platform::CurrentWorkProgress(),
  // and returns once it ended. False when the user cancelled it: the caller then drops what the
  // work made, even when it ended meanwhile. An exception of the work is thrown again here.
  static bool Run(QWidget* parent, const QString& label, uint64_t bytes,
                  const std::function<void()>& work);

  // Work that must run to its end once begun (a save, a whole-document conversion), on the same
  // terms but without a Cancel button. The work reads the document the window paints from, so
  // the documents' part of `parent`'s window (a main window's central widget) is not painted and
  // no input reaches the window, not even a hover, until the work ends.
  static void RunToEnd(QWidget* parent, const QString& label, uint64_t bytes,
                       const std::function<void()>& work);

  // Whether work is running now: what would ask the user something or read a document waits.
  static bool Running();

  // Whether the last Run was cancelled, for callers told only that an open failed.
  static bool LastCancelled();
};

}  // namespace common
