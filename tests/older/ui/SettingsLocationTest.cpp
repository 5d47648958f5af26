#include <gtest/gtest.h>

#include <QDir>

#include "older/ui/Startup.h"

namespace {

// The test program's folder is writable and holds no OrvoIni.ini, as a user's copy of an installed
// program would: the settings belong in the user's configuration folder, not beside the program.
TEST(SettingsLocation, WithoutAPortableFileSettingsGoToXdgConfigHome) {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  ASSERT_FALSE(config.isEmpty());
  EXPECT_EQ(orvoini::DefaultSettingsPath().toStdString(),
            QDir(config).filePath(QStringLiteral("orvoini/OrvoIni.ini")).toStdString());
}

}  // namespace
