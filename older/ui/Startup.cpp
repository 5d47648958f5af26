/*
 * Takes the program from its command line to a running main window. A run that only asks for help
 * or the version goes through PrintInformation, which needs no window. RunOrvoIni parses the
 * arguments, settles the settings path, has StartSession build the Session and then runs the event
 * loop. Both set the application names first, because the parser's version text is taken from
 * them.
 */
#include "older/ui/Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <string_view>

#include "common/GbkText.h"
#include "common/MessageBox.h"
#include "common/ProgramFiles.h"
#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/COrvoINIView.h"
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
    parser.setApplicationDescription(Description());
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(settings);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Data file to open."),
                                 QStringLiteral("[FILE]"));
  }

  static QString Description() {
    return QStringLiteral("Editor of the data files and the text table of the older game edition.");
  }

  // Reads the arguments without acting on them, so --help can name the files this run would use.
  void Parse(const QCoreApplication& application) {
    parser.parse(QCoreApplication::arguments());
    parser.setApplicationDescription(Description() + QStringLiteral("\n\n") +
                                     common::FilesInUseText(SettingsPath()));
    parser.process(application);
  }

  QString SettingsPath() const {
    // A relative path is resolved against the working directory: "a.ini" given in /tmp becomes
    // /tmp/a.ini.
    return parser.isSet(settings) ? QFileInfo(parser.value(settings)).absoluteFilePath()
                                  : DefaultSettingsPath();
  }
};

}  // namespace

// Works on the raw arguments, so it can be called before any application object exists.
bool AsksForInformationOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    // What follows "--" is a file name, so "orvoini -- --help" does not ask for help.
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
  commandLine.Parse(application);
  // Reached only when process returns; for a help or version option it exits before this.
  return 0;
}

// The settings must be read before the frame is built from app. Since frame is declared after app,
// it is also destroyed first.
Session::Session(const QString& settingsPath) : app(common::QStringToPath(settingsPath)) {
  app.ReadSettings();
  frame = std::make_unique<CMainFrame>(app);
}

std::unique_ptr<Session> StartSession(const QString& settingsPath, const QString& file) {
  auto session = std::make_unique<Session>(settingsPath);
  // The window is shown first so that the warning below has a visible parent. The recovery offer
  // comes before the file is opened.
  session->frame->show();
  if (const QString problem = common::SettingsFileProblem(settingsPath); !problem.isEmpty())
    common::MessageBox::Warn(session->frame.get(), problem);
  session->frame->View()->OfferTextTableRecovery();
  if (!file.isEmpty()) session->frame->OpenDocument(file);
  return session;
}

QString DefaultSettingsPath() {
  return common::DefaultSettingsFile(QStringLiteral("orvoini"), SettingsFileName());
}

void SetApplicationNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("OrvoINI"));
  QCoreApplication::setApplicationName(QStringLiteral("orvoini"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.03"));
  // PrintInformation accepts a plain QCoreApplication, so the window title is set only when a GUI
  // application is running.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    QGuiApplication::setApplicationDisplayName(ApplicationTitle());
}

int RunOrvoIni(QApplication& application) {
  SetApplicationNames();
  QApplication::setWindowIcon(ApplicationIcon());
  CommandLine commandLine;
  QCommandLineParser& parser = commandLine.parser;
  commandLine.Parse(application);
  // Checked before any folder or window is made: "orvoini a.ini b.ini" prints the message and
  // returns 2.
  if (parser.positionalArguments().size() > 1) {
    fputs("orvoini: at most one FILE may be given\n", stderr);
    return 2;
  }

  const QString settingsPath = commandLine.SettingsPath();
  // Only the default location gets its folder made; a path given by the user is left as it is.
  if (!parser.isSet(commandLine.settings)) common::MakeSettingsFolder(settingsPath);
  const QStringList files = parser.positionalArguments();
  // Held until exec returns, because the window and the application state live in it.
  const std::unique_ptr<Session> session =
      StartSession(settingsPath, files.isEmpty() ? QString() : files.front());
  return QApplication::exec();
}

}  // namespace orvoini
