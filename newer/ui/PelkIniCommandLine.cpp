#include "newer/ui/PelkIniCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelkini {
namespace {

const QString kSettingsFileName = QStringLiteral("Pelkini.ini");

}  // namespace

StartOptions ParseCommandLine(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Editor of the newer edition's game data files and text table."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption settings(QStringList{QStringLiteral("settings")},
                                    QStringLiteral("Settings file to use instead of Pelkini.ini."),
                                    QStringLiteral("FILE"));
  parser.addOption(settings);
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("Data file or text table to open."),
                               QStringLiteral("[FILE]"));
  parser.process(application);

  StartOptions options;
  options.settingsPath = parser.isSet(settings)
                             ? QFileInfo(parser.value(settings)).absoluteFilePath()
                             : DefaultSettingsPath();
  const QStringList files = parser.positionalArguments();
  if (!files.isEmpty()) options.file = files.front();
  return options;
}

QString DefaultSettingsPath() {
  const QString folder = QCoreApplication::applicationDirPath();
  const QFileInfo beside(QDir(folder).filePath(kSettingsFileName));
  if (beside.exists() || QFileInfo(folder).isWritable()) return beside.absoluteFilePath();
  const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(config);
  return QDir(config).filePath(kSettingsFileName);
}

}  // namespace pelkini
