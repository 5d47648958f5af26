/*
 * Keeps the list in memory and mirrors it to QSettings: the constructor reads it once, and Add and
 * Remove write all slots back. Position carries the order, so index 0 is the newest file and goes
 * to key File1.
 */
#include "common/RecentFileList.h"

#include <QSettings>

namespace common {
namespace {

const QString& Group() {
  static const QString name = QStringLiteral("Recent File List");
  return name;
}

QString KeyOf(int index) { return QStringLiteral("File%1").arg(index + 1); }

}  // namespace

RecentFileList::RecentFileList(const QString& organisation, const QString& application)
    : organisation_(organisation), application_(application) {
  QSettings settings(organisation_, application_);
  settings.beginGroup(Group());
  for (int i = 0; i < kSize; ++i) {
    const QString path = settings.value(KeyOf(i)).toString();
    // Skipping empty and repeated values closes gaps: if only File1 and File3 are set, they become
    // entries 0 and 1.
    if (!path.isEmpty() && !files_.contains(path)) files_.append(path);
  }
}

void RecentFileList::Add(const QString& path) {
  files_.removeAll(path);
  files_.prepend(path);
  while (files_.size() > kSize) files_.removeLast();
  Store();
}

void RecentFileList::Remove(const QString& path) {
  if (files_.removeAll(path) > 0) Store();
}

void RecentFileList::Store() const {
  QSettings settings(organisation_, application_);
  settings.beginGroup(Group());
  for (int i = 0; i < kSize; ++i) {
    if (i < files_.size()) {
      settings.setValue(KeyOf(i), files_[i]);
    } else {
      // Slots past the end are cleared, or a removed path would be read again at the next start.
      settings.remove(KeyOf(i));
    }
  }
}

}  // namespace common
