#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

namespace common {

// Watches the files a program has open while it is in the foreground. A change is reported once
// the file has been quiet for a moment (a writer may truncate, then write), and a file replaced by
// a rename is watched again under its name. Changes made while the program is in the background
// are reported for every open file when it comes back; the program compares each file with the
// version it read or saved, which also keeps its own saves from counting.
class OpenFileWatcher : public QObject {
  Q_OBJECT

 public:
  explicit OpenFileWatcher(QObject* parent = nullptr);

  void Watch(const QString& path);
  void Unwatch(const QString& path);

 signals:
  void FileChanged(const QString& path);

 private:
  void Report();

  QFileSystemWatcher watcher_;
  QSet<QString> paths_;
  QSet<QString> pending_;
  QTimer quiet_;
  bool active_ = false;
};

}  // namespace common
