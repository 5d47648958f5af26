#include "common/LongWork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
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

// Holds back input to every window but the progress dialog while the work runs.
class InputHold : public QObject {
 public:
  explicit InputHold(QWidget* allowed) : allowed_(allowed) { qApp->installEventFilter(this); }
  ~InputHold() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::Close:
        break;
      default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && (widget == allowed_ || allowed_->isAncestorOf(widget))) return false;
    if (event->type() == QEvent::Close) event->ignore();
    return true;
  }

 private:
  QWidget* allowed_;
};

}  // namespace

void LongWork::SetLimits(uint64_t bytes, int showAfterMs) {
  gLeastBytes = bytes;
  gShowAfterMs = showAfterMs;
}

bool LongWork::LastCancelled() { return gLastCancelled; }

bool LongWork::Run(QWidget* parent, const QString& label, uint64_t bytes,
                   const std::function<void()>& work) {
  gLastCancelled = false;
  if (bytes < gLeastBytes) {
    work();
    return true;
  }
  QProgressDialog dialog(label, QStringLiteral("取消"), 0, 1000, parent);
  dialog.setObjectName(QStringLiteral("longWorkProgress"));
  dialog.setWindowTitle(QApplication::applicationDisplayName());
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  // Shown by the timer below, never by the dialog's own guess of the time left.
  dialog.setMinimumDuration(std::numeric_limits<int>::max());
  const InputHold hold(&dialog);

  platform::WorkProgress progress;
  std::atomic<bool> finished{false};
  std::exception_ptr failure;
  std::thread worker([&] {
    const platform::ScopedWorkProgress current(progress);
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    finished = true;
  });

  QEventLoop loop;
  bool cancelled = false;
  QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
    cancelled = true;
    progress.Cancel();
    dialog.setLabelText(QStringLiteral("正在取消…"));
    dialog.show();
  });
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    const uint64_t total = progress.Total();
    const uint64_t done = progress.Done();
    // Once every byte is read the file is parsed, which reports nothing: the bar turns busy.
    if (total > 0 && !cancelled && dialog.maximum() > 0) {
      if (done >= total)
        dialog.setRange(0, 0);
      else
        dialog.setValue(static_cast<int>(done * 1000 / total));
    }
    if (!finished) return;
    poll.stop();
    // Queued behind whatever was posted before, which so still runs while the work is open.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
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
  gLastCancelled = cancelled;
  if (cancelled) return false;
  if (failure) std::rethrow_exception(failure);
  return true;
}

}  // namespace common
