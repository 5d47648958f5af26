#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace orvoini {

// The settings file when no --settings is given: OrvoIni.ini beside the executable when that file
// exists or the folder is writable, otherwise in the per-user configuration folder.
QString DefaultSettingsPath();

// Names the application for the per-user settings, message captions and --version.
void SetApplicationNames();

// Parses `orvoini [--settings FILE] [FILE]`, reads the settings and the text table, shows the main
// window, then opens FILE. Returns the exit code.
int RunOrvoIni(QApplication& application);

}  // namespace orvoini
