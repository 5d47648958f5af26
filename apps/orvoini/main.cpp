#include <QApplication>

#include "common/ChineseScriptFiles.h"
#include "common/FirstScreenProbe.h"
#include "older/ui/Startup.h"

int main(int argc, char* argv[]) {
  if (orvoini::AsksForInformationOnly(argc, argv)) {
    QCoreApplication application(argc, argv);
    return orvoini::PrintInformation(application);
  }
  auto scriptProblems = common::BeginOpeningChineseScript();
  QApplication application(argc, argv);
  // Ties the windows to the menu entry, whose icon and name the desktop then shows.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.gameinieditors.orvoini"));
  orvoini::SetApplicationNames();
  common::WatchForFirstScreen(application);
  if (!common::ConfirmChineseScriptFiles(scriptProblems.get())) return 1;
  return orvoini::RunOrvoIni(application);
}
