#pragma once

#include <gtest/gtest.h>

#include <string>

#include "older/data/SIniFile.h"
#include "support/TempDir.h"

namespace oldertest {

// A temporary folder with a settings file and models that use it.
class DataFixture : public ::testing::Test {
 protected:
  std::string Settings() const { return dir.File("OrvoIni.ini"); }

  void WriteSettings(const std::string& bytes) const { dir.Write("OrvoIni.ini", bytes); }

  // A fresh model reading its column descriptions from this folder's settings file.
  older::SIniFile Model() const {
    older::SIniFile file;
    file.settingsPath = Settings();
    return file;
  }

  testsupport::TempDir dir;
};

}  // namespace oldertest
