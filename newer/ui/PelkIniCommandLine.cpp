/*
 * Turns the program's arguments into start options with one parser that reads them twice. The
 * first pass finds the settings path, which goes into the help text; the second acts on the
 * options.
 */
#include "newer/ui/PelkIniCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "common/ProgramFiles.h"

namespace pelkini {
namespace {

const QString kSettingsFileName = QStringLiteral("Pelkini.ini");

}  // namespace

StartOptions ParseCommandLine(const QCoreApplication& application) {
  QCommandLineParser parser;
  const QString description =
      QStringLiteral("Editor of the newer edition's game data files and text table.");
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption settings(QStringList{QStringLiteral("settings")},
                                    QStringLiteral("Settings file to use instead of Pelkini.ini."),
                                    QStringLiteral("FILE"));
  parser.addOption(settings);
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("Data files or text table to open."),
                               QStringLiteral("[FILE...]"));
  // Read first without acting on it, so --help can name the files this run would use.
  parser.parse(QCoreApplication::arguments());
  StartOptions options;
  // A relative FILE is made absolute against the current folder, so a later change of that folder
  // does not move it.
  options.settingsPath = parser.isSet(settings)
                             ? QFileInfo(parser.value(settings)).absoluteFilePath()
                             : DefaultSettingsPath();
  parser.setApplicationDescription(description + QStringLiteral("\n\n") +
                                   common::FilesInUseText(options.settingsPath));
  // Parses again and ends the program itself on --help, --version or an unknown option, so the
  // lines below run only for a real start.
  parser.process(application);
  // A path the user named with --settings gets no folder made for it.
  if (!parser.isSet(settings)) common::MakeSettingsFolder(options.settingsPath);
  options.files = parser.positionalArguments();
  return options;
}

QString DefaultSettingsPath() {
  return common::DefaultSettingsFile(QStringLiteral("pelkini"), kSettingsFileName);
}

}  // namespace pelkini
