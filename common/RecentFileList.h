#pragma once

#include <QString>
#include <QStringList>

namespace common {

// The eight most recently opened files, newest first, kept in the per-user settings of a program
// (group "Recent File List", keys File1 to File8).
class RecentFileList {
 public:
  static constexpr int kSize = 8;

  RecentFileList(const QString& organisation, const QString& application);

  const QStringList& Files() const { return files_; }
  void Add(const QString& path);
  void Remove(const QString& path);

 private:
  void Store() const;

  QString organisation_;
  QString application_;
  QStringList files_;
};

}  // namespace common
