/*
 * Keeps a short list of file paths in memory and mirrors it in the per-user settings. The
 * constructor loads the list, and Add and Remove change it and write it back through Store.
 */
#include "older/ui/RecentFileList.h"

#include <QSettings>

namespace orvoini {
namespace {

const QString& Organisation() {
  static const QString name = QStringLiteral("OrvoINI");
  return name;
}

const QString& Group() {
  static const QString name = QStringLiteral("Recent File List");
  return name;
}

// Keys count from 1, so index 0 is "File1" and the last of eight is "File8".
QString KeyOf(int index) { return QStringLiteral("File%1").arg(index + 1); }

}  // namespace

RecentFileList::RecentFileList() {
  QSettings settings(Organisation(), Organisation());
  settings.beginGroup(Group());
  for (int i = 0; i < kMaxEntries; ++i) {
    const QString path = settings.value(KeyOf(i)).toString();
    if (!path.isEmpty() && !files_.contains(path)) files_.append(path);
  }
}

void RecentFileList::Add(const QString& path) {
  files_.removeAll(path);
  files_.prepend(path);
  while (files_.size() > kMaxEntries) files_.removeLast();
  Store();
}

void RecentFileList::Remove(const QString& path) {
  if (files_.removeAll(path) > 0) Store();
}

void RecentFileList::Store() const {
  QSettings settings(Organisation(), Organisation());
  settings.beginGroup(Group());
  // Goes through all the slots, not just the used ones: after a removal the old last key would
  // otherwise stay and come back at the next load.
  for (int i = 0; i < kMaxEntries; ++i) {
    if (i < files_.size()) {
      settings.setValue(KeyOf(i), files_[i]);
    } else {
      settings.remove(KeyOf(i));
    }
  }
}

}  // namespace orvoini
