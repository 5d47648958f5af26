#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "older/ui/CMainFrame.h"
#include "older/ui/COrvoINIApp.h"

class QApplication;
class QCoreApplication;

namespace orvoini {

// What one run of the program holds: the application state and its main window.
struct Session {
  explicit Session(const QString& settingsPath);
  COrvoINIApp app;
  std::unique_ptr<CMainFrame> frame;
};

// Reads the settings and the text table first, so that a file named on the command line shows
// names rather than raw ids; then shows the main window and opens `file` when one is given.
std::unique_ptr<Session> StartSession(const QString& settingsPath, const QString& file);

// The settings file when no --settings is given: OrvoIni.ini beside the executable when that file
// exists there, otherwise $XDG_CONFIG_HOME/orvoini/OrvoIni.ini.
QString DefaultSettingsPath();

// Names the application for the per-user settings, message captions and --version.
void SetApplicationNames();

// True when the command line asks only for --help or --version, which need no windows.
bool AsksForInformationOnly(int argc, char** argv);
// Prints the help or version text and returns the exit code.
int PrintInformation(QCoreApplication& application);

// Parses `orvoini [--settings FILE] [FILE]`, reads the settings and the text table, shows the main
// window, then opens FILE. Returns the exit code.
int RunOrvoIni(QApplication& application);

}  // namespace orvoini
