#pragma once

#include <QString>

class QCoreApplication;

namespace pelkini {

struct StartOptions {
  QString settingsPath;
  QString file;
};

// `pelkini [--settings FILE] [FILE]`, `--help`, `--version`; the two last print and exit.
StartOptions ParseCommandLine(const QCoreApplication& application);

// Pelkini.ini beside the executable when it exists there or that folder is writable; otherwise
// in the per-user configuration folder.
QString DefaultSettingsPath();

}  // namespace pelkini
