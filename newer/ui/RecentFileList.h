#pragma once

#include <QString>
#include <QStringList>

namespace pelkini {

// The eight most recently opened files, newest first, kept in the per-user settings of the
// organisation "brem".
class RecentFileList {
 public:
  static constexpr int kSize = 8;

  RecentFileList();

  const QStringList& Files() const { return m_files; }
  void Add(const QString& path);
  void Remove(const QString& path);

 private:
  void Store() const;

  QStringList m_files;
};

}  // namespace pelkini
