/*
 * Holds the list in memory and writes it back to QSettings whenever Add runs or Remove finds its
 * path. Paths are compared as plain strings, so two spellings of one file make two entries.
 */
#include "newer/ui/RecentFileList.h"

#include <QSettings>

#include "resources/pelkini/PelkIniResources.h"

namespace pelkini {
namespace {

const QString kGroup = QStringLiteral("Recent File List");

}  // namespace

RecentFileList::RecentFileList() {
  QSettings settings(QString::fromUtf8(kOrganisation), QString::fromUtf8(kAppTitle));
  settings.beginGroup(kGroup);
  // Empty and repeated entries are skipped: a, a, b loads as a, b.
  for (int i = 1; i <= kSize; ++i) {
    const QString file = settings.value(QStringLiteral("File%1").arg(i)).toString();
    if (!file.isEmpty() && !m_files.contains(file)) m_files.append(file);
  }
}

void RecentFileList::Add(const QString& path) {
  m_files.removeAll(path);
  m_files.prepend(path);
  while (m_files.size() > kSize) m_files.removeLast();
  Store();
}

void RecentFileList::Remove(const QString& path) {
  if (m_files.removeAll(path) > 0) Store();
}

void RecentFileList::Store() const {
  QSettings settings(QString::fromUtf8(kOrganisation), QString::fromUtf8(kAppTitle));
  settings.beginGroup(kGroup);
  for (int i = 1; i <= kSize; ++i) {
    const QString key = QStringLiteral("File%1").arg(i);
    if (i <= m_files.size()) {
      settings.setValue(key, m_files[i - 1]);
    } else {
      // Clears the keys past the end, or a removed path would come back at the next start.
      settings.remove(key);
    }
  }
}

}  // namespace pelkini
