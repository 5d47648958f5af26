#pragma once

#include <QString>

namespace common {

// The settings file a program uses without --settings: `fileName` in `executableFolder` when it
// already exists there (a portable copy keeps its settings), otherwise
// $XDG_CONFIG_HOME/`program`/`fileName` (~/.config when that variable is unset).
QString SettingsFileFor(const QString& executableFolder, const QString& program,
                        const QString& fileName);

// The same for the running executable.
QString DefaultSettingsFile(const QString& program, const QString& fileName);

// Creates the folder of `settingsFile` when it is missing, so the first write can make the file.
void MakeSettingsFolder(const QString& settingsFile);

// Why the settings file cannot be used, said once at start (a folder, a link to nothing, a file
// that cannot be read, anything but a regular file); empty when it can, or when it does not exist
// yet and is made by the first setting written.
QString SettingsFileProblem(const QString& settingsFile);

// The lines --help ends with: the settings file in use and the folder of the conversion files.
QString FilesInUseText(const QString& settingsFile);

}  // namespace common
