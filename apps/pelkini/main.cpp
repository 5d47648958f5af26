#include <QApplication>

#include "common/ChineseScriptFiles.h"
#include "common/FirstScreenProbe.h"
#include "newer/ui/CPelkIniApp.h"
#include "newer/ui/PelkIniCommandLine.h"
#include "resources/pelkini/PelkIniResources.h"

int main(int argc, char* argv[]) {
  auto scriptProblems = common::BeginOpeningChineseScript();
  QApplication application(argc, argv);
  // Ties the windows to the menu entry, whose icon and name the desktop then shows.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.gameinieditors.pelkini"));
  QApplication::setOrganizationName(QString::fromUtf8(pelkini::kOrganisation));
  QApplication::setApplicationName(QString::fromUtf8(pelkini::kAppTitle));
  // No display name of its own: on X11 Qt would append it to the frame's "PelkIni - [file]" title,
  // naming the program twice; boxes take their caption from the application name alike.
  QApplication::setApplicationVersion(QStringLiteral("1.02"));
  // Reading the command line may end the program (help, version, a wrong option), which must
  // not happen while the conversions are still being opened.
  const std::vector<std::string> problems = scriptProblems.get();
  const pelkini::StartOptions options = pelkini::ParseCommandLine(application);
  common::WatchForFirstScreen(application);
  if (!common::ConfirmChineseScriptFiles(problems)) return 1;
  pelkini::CPelkIniApp program(options.settingsPath);
  if (!program.InitInstance(options.files)) return 1;
  return QApplication::exec();
}
