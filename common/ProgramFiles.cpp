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

QString FilesInUseText(const QString& settingsFile) {
  return QStringLiteral("Settings file: %1\nConversion files: %2")
      .arg(QDir::toNativeSeparators(settingsFile),
           PathToQString(platform::ChineseScriptDataFolder()));
}

}  // namespace common
