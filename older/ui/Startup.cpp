#include "older/ui/Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/GbkText.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIApp.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini {
namespace {

const QString& SettingsFileName() {
  static const QString name = QStringLiteral("OrvoIni.ini");
  return name;
}

}  // namespace

QString DefaultSettingsPath() {
  const QString folder = QCoreApplication::applicationDirPath();
  const QFileInfo beside(QDir(folder).filePath(SettingsFileName()));
  if (beside.exists() || QFileInfo(folder).isWritable()) return beside.absoluteFilePath();
  const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(config);
  return QDir(config).filePath(SettingsFileName());
}

void SetApplicationNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("OrvoINI"));
  QCoreApplication::setApplicationName(QStringLiteral("orvoini"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.03"));
  QGuiApplication::setApplicationDisplayName(ApplicationTitle());
}

int RunOrvoIni(QApplication& application) {
  SetApplicationNames();
  QApplication::setWindowIcon(ApplicationIcon());
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Editor of the data files and the text table of the older game edition."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption settingsOption(
      QStringLiteral("settings"), QStringLiteral("Use FILE as the settings file (OrvoIni.ini)."),
      QStringLiteral("FILE"));
  parser.addOption(settingsOption);
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Data file to open."),
                               QStringLiteral("[FILE]"));
  parser.process(application);
  if (parser.positionalArguments().size() > 1) {
    fputs("orvoini: at most one FILE may be given\n", stderr);
    return 2;
  }

  const QString settingsPath = parser.isSet(settingsOption)
                                   ? QFileInfo(parser.value(settingsOption)).absoluteFilePath()
                                   : DefaultSettingsPath();
  COrvoINIApp app(common::QStringToPath(settingsPath));
  // Settings and the text table come first, so that a file named on the command line shows
  // names rather than raw ids.
  app.ReadSettings();
  CMainFrame frame(app);
  frame.show();
  if (!parser.positionalArguments().isEmpty()) frame.OpenDocument(parser.positionalArguments()[0]);
  return QApplication::exec();
}

}  // namespace orvoini
