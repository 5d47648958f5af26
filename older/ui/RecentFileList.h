#pragma once

#include <QString>
#include <QStringList>

namespace orvoini {

// The most recently opened files, newest first, kept in the per-user settings of organisation
// "OrvoINI".
class RecentFileList {
 public:
  static constexpr int kMaxEntries = 8;

  RecentFileList();

  const QStringList& Files() const { return files_; }
  void Add(const QString& path);
  void Remove(const QString& path);

 private:
  void Store() const;

  QStringList files_;
};

}  // namespace orvoini
