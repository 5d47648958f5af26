#include "common/ProgramFiles.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <filesystem>
#include <optional>

#include "platform/ChineseScriptData.h"
#include "tests/support/TempDir.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<QByteArray>& value)
      : name_(name),
        old_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
    Set(value);
  }
  ~ScopedVariable() { Set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const std::optional<QByteArray>& value) {
    if (value)
      qputenv(name_, *value);
    else
      qunsetenv(name_);
  }
  const char* name_;
  std::optional<QByteArray> old_;
};

QString Q(const std::string& path) { return QString::fromStdString(path); }
std::string S(const QString& text) { return text.toStdString(); }

TEST(SettingsFileFor, PortableFileBesideTheProgramWinsOverTheUserFolder) {
  testsupport::TempDir exe, config;
  exe.Write("OrvoIni.ini", "[Settings]\r\n");
  const ScopedVariable xdg("XDG_CONFIG_HOME", Q(config.path()).toUtf8());
  EXPECT_EQ(S(common::SettingsFileFor(Q(exe.path()), QStringLiteral("orvoini"),
                                      QStringLiteral("OrvoIni.ini"))),
            exe.File("OrvoIni.ini"));
}

TEST(SettingsFileFor, WithoutAFileBesideTheProgramSettingsLiveInTheUserConfigFolder) {
  // A writable program folder (a build tree, a copy in the home folder) is not a reason to write
  // settings there; a folder that merely has the file's name is no settings file either.
  testsupport::TempDir exe, config, home;
  std::filesystem::create_directory(exe.File("Pelkini.ini"));
  struct Case {
    std::optional<QByteArray> xdgConfigHome;
    QString expected;
  };
  const Case cases[] = {
      {Q(config.path()).toUtf8(), Q(config.File("pelkini/Pelkini.ini"))},
      {std::nullopt, Q(home.File(".config/pelkini/Pelkini.ini"))},
      {QByteArray(), Q(home.File(".config/pelkini/Pelkini.ini"))},
  };
  const ScopedVariable homeVariable("HOME", Q(home.path()).toUtf8());
  for (const Case& c : cases) {
    const ScopedVariable xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
    EXPECT_EQ(S(common::SettingsFileFor(Q(exe.path()), QStringLiteral("pelkini"),
                                        QStringLiteral("Pelkini.ini"))),
              S(c.expected))
        << (c.xdgConfigHome ? c.xdgConfigHome->constData() : "(unset)");
  }
}

TEST(SettingsFileFor, MakeSettingsFolderCreatesTheMissingFoldersOnly) {
  testsupport::TempDir config;
  const QString file = Q(config.File("a/b/OrvoIni.ini"));
  common::MakeSettingsFolder(file);
  EXPECT_TRUE(QDir(Q(config.File("a/b"))).exists());
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(FilesInUseText, NamesTheSettingsFileAndTheConversionFolder) {
  const QString text =
      common::FilesInUseText(QStringLiteral("/home/u/.config/orvoini/OrvoIni.ini"));
  EXPECT_EQ(S(text), S(QStringLiteral("Settings file: /home/u/.config/orvoini/OrvoIni.ini\n"
                                      "Conversion files: ") +
                       Q(platform::ChineseScriptDataFolder())));
}

}  // namespace
