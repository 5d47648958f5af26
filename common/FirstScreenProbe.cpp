/*
 * Prints a line and ends the process after the paint that counts as the first screen.
 * WatchForFirstScreen puts an event filter on the whole application, which sees a paint before its
 * widget does and passes it on.
 */
#include "common/FirstScreenProbe.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace common {

namespace {

class FirstScreenProbe : public QObject {
 public:
  FirstScreenProbe(QObject* parent, bool waitForRows) : QObject(parent), rows_(waitForRows) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && Counts(watched)) {
      // Further paints may come before the timer fires; they must not queue a second exit.
      done_ = true;
      // Runs once the paint that is starting now has ended.
      QTimer::singleShot(0, [] {
        std::fputs("first screen\n", stdout);
        std::fflush(stdout);
        // _Exit runs no destructors or exit handlers, so the output is flushed by hand before it.
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  bool Counts(QObject* watched) const {
    if (!watched->isWidgetType()) return false;
    if (!rows_) return true;
    // An item view paints on its viewport, so the watched widget is the viewport and the view its
    // parent.
    const auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
    return view && view->viewport() == watched && view->model() && view->model()->rowCount() > 0;
  }

  bool rows_;
  bool done_ = false;
};

}  // namespace

void WatchForFirstScreen(QApplication& application) {
  const char* wanted = std::getenv("GAMEINIEDITORS_FIRST_SCREEN");
  if (!wanted) return;
  application.installEventFilter(
      new FirstScreenProbe(&application, std::strcmp(wanted, "rows") == 0));
}

}  // namespace common
