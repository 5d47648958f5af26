#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "common/FileDialog.h"
#include "common/MessageBox.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The recent-file list goes to a private folder, never to the user's real settings.
  std::string config =
      (std::filesystem::temp_directory_path() / "pelkini-test-config-XXXXXX").string();
  if (::mkdtemp(config.data())) qputenv("XDG_CONFIG_HOME", QByteArray(config.c_str()));
  // Recovery journals too.
  std::string state =
      (std::filesystem::temp_directory_path() / "pelkini-test-state-XXXXXX").string();
  if (::mkdtemp(state.data())) qputenv("XDG_STATE_HOME", QByteArray(state.c_str()));
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("brem"));
  QApplication::setApplicationName(QStringLiteral("PelkIni"));
  QApplication::setQuitOnLastWindowClosed(false);
  // A box or file dialog a test did not answer in advance must not wait for a user.
  common::MessageBox::SetUnattended(true);
  common::FileDialog::SetUnattended(true);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(config, ignored);
  std::filesystem::remove_all(state, ignored);
  return result;
}
