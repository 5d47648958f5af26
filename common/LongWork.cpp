#include "common/LongWork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <limits>
#include <thread>

#include "platform/WorkProgress.h"

namespace common {
namespace {

uint64_t gLeastBytes = uint64_t{32} << 20;
int gShowAfterMs = 500;
bool gLastCancelled = false;
bool gRunning = false;

// Holds back input to every window but the progress dialog while the work runs; with `everything`
// also what only looks (hover, tool tips), for work that reads what the windows show.
class InputHold : public QObject {
 public:
  InputHold(QWidget* allowed, bool everything) : allowed_(allowed), everything_(everything) {
    qApp->installEventFilter(this);
  }
  ~InputHold() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!Held(*event)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && (widget == allowed_ || allowed_->isAncestorOf(widget)))
      return everything_ && Ends(*event);
    if (event->type() == QEvent::Close) event->ignore();
    return true;
  }

 private:
  bool Held(const QEvent& event) const {
    switch (event.type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::Close:
        return true;
      case QEvent::ToolTip:
      case QEvent::WhatsThis:
      case QEvent::StatusTip:
      case QEvent::HoverEnter:
      case QEvent::HoverMove:
      case QEvent::HoverLeave:
        return everything_;
      default:
        return everything_ && event.isInputEvent();
    }
  }

  // What would close the dialog of work that cannot stop.
  static bool Ends(QEvent& event) {
    if (event.type() == QEvent::Close) {
      event.ignore();
      return true;
    }
    return event.type() == QEvent::KeyPress &&
           static_cast<QKeyEvent&>(event).key() == Qt::Key_Escape;
  }

  QWidget* allowed_;
  bool everything_;
};

// Keeps a window from painting while work reads what it paints from; it paints again after.
class PaintHold {
 public:
  explicit PaintHold(QWidget* parent) : documents_(DocumentArea(parent)) {
    if (documents_ == nullptr || !documents_->updatesEnabled()) {
      documents_ = nullptr;
      return;
    }
    documents_->setUpdatesEnabled(false);
  }
  ~PaintHold() {
    if (documents_ != nullptr) documents_->setUpdatesEnabled(true);
  }
  PaintHold(const PaintHold&) = delete;
  PaintHold& operator=(const PaintHold&) = delete;

 private:
  // The documents' part of the window (a main window's central widget), which alone reads the
  // documents when painting. The rest of the window still paints, so a menu closed just before
  // the work or a window moved over it leaves nothing behind; the documents' part shows what it
  // showed last.
  static QWidget* DocumentArea(QWidget* parent) {
    QWidget* window = parent != nullptr ? parent->window() : nullptr;
    auto* main = qobject_cast<QMainWindow*>(window);
    return main != nullptr && main->centralWidget() != nullptr ? main->centralWidget() : window;
  }

  QPointer<QWidget> documents_;
};

bool RunOnWorker(QWidget* parent, const QString& label, bool cancellable,
                 const std::function<void()>& work);

}  // namespace

void LongWork::SetLimits(uint64_t bytes, int showAfterMs) {
  gLeastBytes = bytes;
  gShowAfterMs = showAfterMs;
}

bool LongWork::LastCancelled() { return gLastCancelled; }

bool LongWork::Running() { return gRunning; }

bool LongWork::Run(QWidget* parent, const QString& label, uint64_t bytes,
                   const std::function<void()>& work) {
  gLastCancelled = false;
  if (bytes < gLeastBytes) {
    work();
    return true;
  }
  gLastCancelled = !RunOnWorker(parent, label, true, work);
  return !gLastCancelled;
}

void LongWork::RunToEnd(QWidget* parent, const QString& label, uint64_t bytes,
                        const std::function<void()>& work) {
  gLastCancelled = false;
  if (bytes < gLeastBytes) {
    work();
    return;
  }
  const PaintHold paintHold(parent);
  RunOnWorker(parent, label, false, work);
}

namespace {

bool RunOnWorker(QWidget* parent, const QString& label, bool cancellable,
                 const std::function<void()>& work) {
  gRunning = true;
  const struct RunningEnd {
    ~RunningEnd() { gRunning = false; }
  } runningEnd;
  QProgressDialog dialog(label, QStringLiteral("取消"), 0, 1000, parent);
  dialog.setObjectName(QStringLiteral("longWorkProgress"));
  dialog.setWindowTitle(QApplication::applicationDisplayName());
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  // Shown by the timer below, never by the dialog's own guess of the time left.
  dialog.setMinimumDuration(std::numeric_limits<int>::max());
  if (!cancellable) {
    dialog.setCancelButton(nullptr);
    dialog.setRange(0, 0);
  }
  const InputHold hold(&dialog, !cancellable);

  platform::WorkProgress progress;
  std::atomic<bool> finished{false};
  std::exception_ptr failure;
  QEventLoop loop;
  QTimer poll;
  bool cancelled = false;
  bool ending = false;
  const auto look = [&] {
    const uint64_t total = progress.Total();
    const uint64_t done = progress.Done();
    // Once every byte is read the file is parsed, which reports nothing: the bar turns busy.
    if (total > 0 && !cancelled && dialog.maximum() > 0) {
      if (done >= total)
        dialog.setRange(0, 0);
      else
        dialog.setValue(static_cast<int>(done * 1000 / total));
    }
    if (!finished || ending) return;
    ending = true;
    poll.stop();
    // Queued behind whatever was posted before, which so still runs while the work is open.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  };
  std::thread worker([&] {
    const platform::ScopedWorkProgress current(progress);
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    finished = true;
    // The window learns of the end at once rather than at the next look of the timer.
    QMetaObject::invokeMethod(&loop, look, Qt::QueuedConnection);
  });

  QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
    cancelled = true;
    progress.Cancel();
    dialog.setLabelText(QStringLiteral("正在取消…"));
    dialog.show();
  });
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, &loop, look);
  poll.start();
  if (gShowAfterMs <= 0) {
    dialog.show();
  } else {
    QTimer::singleShot(gShowAfterMs, &dialog, [&] {
      if (!finished) dialog.show();
    });
  }
  loop.exec();
  worker.join();
  dialog.hide();
  if (cancelled) return false;
  if (failure) std::rethrow_exception(failure);
  return true;
}

}  // namespace

}  // namespace common
