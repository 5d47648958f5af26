#include <gtest/gtest.h>

#include <QDir>

#include "newer/ui/PelkIniCommandLine.h"

namespace {

// The test program's folder is writable and holds no Pelkini.ini, as a user's copy of an installed
// program would: the settings belong in the user's configuration folder, not beside the program.
TEST(SettingsLocation, WithoutAPortableFileSettingsGoToXdgConfigHome) {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  ASSERT_FALSE(config.isEmpty());
  EXPECT_EQ(pelkini::DefaultSettingsPath().toStdString(),
            QDir(config).filePath(QStringLiteral("pelkini/Pelkini.ini")).toStdString());
}

}  // namespace
