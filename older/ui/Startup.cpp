#include "older/ui/Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <string_view>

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

struct CommandLine {
  QCommandLineParser parser;
  QCommandLineOption settings{QStringLiteral("settings"),
                              QStringLiteral("Use FILE as the settings file (OrvoIni.ini)."),
                              QStringLiteral("FILE")};

  CommandLine() {
    parser.setApplicationDescription(
        QStringLiteral("Editor of the data files and the text table of the older game edition."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(settings);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Data file to open."),
                                 QStringLiteral("[FILE]"));
  }
};

}  // namespace

bool AsksForInformationOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument == "--") return false;
    if (argument == "--help" || argument == "-h" || argument == "-?" || argument == "--help-all" ||
        argument == "--version" || argument == "-v")
      return true;
  }
  return false;
}

int PrintInformation(QCoreApplication& application) {
  SetApplicationNames();
  CommandLine commandLine;
  commandLine.parser.process(application);
  return 0;
}

Session::Session(const QString& settingsPath) : app(common::QStringToPath(settingsPath)) {
  app.ReadSettings();
  frame = std::make_unique<CMainFrame>(app);
}

std::unique_ptr<Session> StartSession(const QString& settingsPath, const QString& file) {
  auto session = std::make_unique<Session>(settingsPath);
  session->frame->show();
  if (!file.isEmpty()) session->frame->OpenDocument(file);
  return session;
}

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
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    QGuiApplication::setApplicationDisplayName(ApplicationTitle());
}

int RunOrvoIni(QApplication& application) {
  SetApplicationNames();
  QApplication::setWindowIcon(ApplicationIcon());
  CommandLine commandLine;
  QCommandLineParser& parser = commandLine.parser;
  const QCommandLineOption& settingsOption = commandLine.settings;
  parser.process(application);
  if (parser.positionalArguments().size() > 1) {
    fputs("orvoini: at most one FILE may be given\n", stderr);
    return 2;
  }

  const QString settingsPath = parser.isSet(settingsOption)
                                   ? QFileInfo(parser.value(settingsOption)).absoluteFilePath()
                                   : DefaultSettingsPath();
  const QStringList files = parser.positionalArguments();
  const std::unique_ptr<Session> session =
      StartSession(settingsPath, files.isEmpty() ? QString() : files.front());
  return QApplication::exec();
}

}  // namespace orvoini
