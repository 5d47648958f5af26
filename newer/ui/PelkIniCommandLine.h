#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace pelkini {

struct StartOptions {
  QString settingsPath;
  QStringList files;
};

// `pelkini [--settings FILE] [FILE...]`, `--help`, `--version`; the two last print and exit.
StartOptions ParseCommandLine(const QCoreApplication& application);

// Pelkini.ini beside the executable when it exists there; otherwise
// $XDG_CONFIG_HOME/pelkini/Pelkini.ini.
QString DefaultSettingsPath();

}  // namespace pelkini
