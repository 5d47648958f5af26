#include "common/OpenFileWatcher.h"

#include <QFileInfo>
#include <QGuiApplication>

#include "common/LongWork.h"

namespace common {
namespace {

constexpr int kQuietMs = 150;

}  // namespace

OpenFileWatcher::OpenFileWatcher(QObject* parent) : QObject(parent) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(kQuietMs);
  connect(&quiet_, &QTimer::timeout, this, &OpenFileWatcher::Report);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
    pending_.insert(path);
    if (active_) quiet_.start();
  });
  active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            const bool active = state == Qt::ApplicationActive;
            if (active && !active_) {
              pending_ = paths_;
              quiet_.start();
            }
            active_ = active;
          });
}

void OpenFileWatcher::Watch(const QString& path) {
  paths_.insert(path);
  if (!watcher_.files().contains(path)) watcher_.addPath(path);
}

void OpenFileWatcher::Unwatch(const QString& path) {
  paths_.remove(path);
  pending_.remove(path);
  watcher_.removePath(path);
}

void OpenFileWatcher::Report() {
  // A question now would come up inside a long load or save, whose document is not to be read.
  if (LongWork::Running()) {
    quiet_.start();
    return;
  }
  const QSet<QString> changed = pending_;
  pending_.clear();
  for (const QString& path : changed) {
    if (!paths_.contains(path)) continue;
    // A file renamed over the old one is another file: the watch went with the old one.
    if (!watcher_.files().contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
    emit FileChanged(path);
  }
}

}  // namespace common
