/*
 * Picks the path of a program's settings file, makes its folder and words what the user is told
 * about it. Only MakeSettingsFolder changes anything on disk; the rest look at paths or build
 * text.
 */
#include "common/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/GbkText.h"
#include "platform/ChineseScriptData.h"

namespace common {

QString SettingsFileFor(const QString& executableFolder, const QString& program,
                        const QString& fileName) {
  // Only a file, or a link to one, counts here; a folder of that name or a dangling link leads to
  // the per-user path.
  const QFileInfo beside(QDir(executableFolder).filePath(fileName));
  if (beside.isFile()) return beside.absoluteFilePath();
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QDir(QDir(config).filePath(program)).filePath(fileName);
}

QString DefaultSettingsFile(const QString& program, const QString& fileName) {
  return SettingsFileFor(QCoreApplication::applicationDirPath(), program, fileName);
}

void MakeSettingsFolder(const QString& settingsFile) {
  QDir().mkpath(QFileInfo(settingsFile).absolutePath());
}

QString SettingsFileProblem(const QString& settingsFile) {
  const QFileInfo file(settingsFile);
  QString why;
  // exists() follows links, so a dangling link looks like a missing file and must be caught before
  // the next test, which accepts a missing file.
  if (file.isSymLink() && !file.exists()) {
    why = QStringLiteral("它是指向不存在的文件的链接");
  } else if (!file.exists()) {
    return {};
  } else if (file.isDir()) {
    why = QStringLiteral("它是一个文件夹");
  } else if (!file.isFile()) {
    why = QStringLiteral("它不是普通文件");
  } else if (!file.isReadable()) {
    why = QStringLiteral("没有读取它的权限");
  } else {
    return {};
  }
  return QStringLiteral("无法读取设置文件“%1”：%2。程序使用默认设置，设置的改动无法保存。")
      .arg(QDir::toNativeSeparators(settingsFile), why);
}

QString FilesInUseText(const QString& settingsFile) {
  // Both values go into one arg call, so a "%2" inside the settings path is left as it is.
  return QStringLiteral("Settings file: %1\nConversion files: %2")
      .arg(QDir::toNativeSeparators(settingsFile),
           PathToQString(platform::ChineseScriptDataFolder()));
}

}  // namespace common
