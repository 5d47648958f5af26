#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "common/FileDialog.h"
#include "common/MessageBox.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Recent-file lists and other per-user settings go to a folder of the run.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  // Recovery journals too.
  QTemporaryDir state;
  qputenv("XDG_STATE_HOME", state.path().toUtf8());
  QApplication application(argc, argv);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
  // Every message box answers at once and is recorded, so a refusal never blocks the run.
  common::MessageBox::SetUnattended(true);
  common::FileDialog::SetUnattended(true);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
