/*
 * Checks where a program looks for its settings file, how the file's folder is made, and how a
 * file that cannot be read is reported. The tests build real files, folders, links and a FIFO in
 * temporary directories, and steer the lookup through XDG_CONFIG_HOME and HOME. The environment
 * belongs to the whole process, so ScopedVariable puts each old value back before the next case or
 * test runs.
 */
#include "common/ProgramFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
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
  // The old value is read in the initializer list, before Set changes it in the body. The name is
  // kept as a bare pointer, so it must outlive the object; the tests pass literals.
  ScopedVariable(const char* name, const std::optional<QByteArray>& value)
      : name_(name),
        old_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
    Set(value);
  }
  ~ScopedVariable() { Set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // An empty optional removes the variable; an optional holding an empty array sets it to the
  // empty string. The two are separate cases in the tests below.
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
  // A folder by this name exists beside the program, so a check for mere existence would wrongly
  // choose it.
  std::filesystem::create_directory(exe.File("Pelkini.ini"));
  struct Case {
    std::optional<QByteArray> xdgConfigHome;
    QString expected;
  };
  // XDG_CONFIG_HOME is set, unset, then set but empty; the last two both fall back to .config
  // under HOME.
  const Case cases[] = {
      {Q(config.path()).toUtf8(), Q(config.File("pelkini/Pelkini.ini"))},
      {std::nullopt, Q(home.File(".config/pelkini/Pelkini.ini"))},
      {QByteArray(), Q(home.File(".config/pelkini/Pelkini.ini"))},
  };
  // HOME stays replaced for the whole loop, while the XDG variable is set and restored in each
  // pass.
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
  // Neither a nor a/b exists yet, so both levels have to be made from the path of the file.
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

namespace {

// What cannot be a settings file is named at start, with the reason; a missing file is made by
// the first setting written, so it is no problem.
TEST(ProgramFiles, ASettingsFileThatCannotBeReadIsNamedWithItsReason) {
  testsupport::TempDir dir;
  const std::string regular = dir.Write("OrvoIni.ini", "[OrvoEdit]\r\n");
  const std::string folder = dir.File("Folder.ini");
  std::filesystem::create_directory(folder);
  const std::string dangling = dir.File("Dangling.ini");
  std::filesystem::create_symlink(dir.File("nowhere.ini"), dangling);
  // Opening a FIFO to read blocks until a writer comes, and none does here: the check must find
  // out the kind of file without a plain open, or the test hangs.
  const std::string fifo = dir.File("Fifo.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    QString reason;  // empty: no problem
  };
  const Case cases[] = {
      {regular, {}},
      {dir.File("Missing.ini"), {}},
      {folder, QStringLiteral("它是一个文件夹")},
      {dangling, QStringLiteral("它是指向不存在的文件的链接")},
      {fifo, QStringLiteral("它不是普通文件")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const QString problem = common::SettingsFileProblem(Q(c.path));
    if (c.reason.isEmpty()) {
      EXPECT_EQ(problem, QString());
    } else {
      // The two-argument arg fills both places in one pass, so a "%2" inside the path would stay
      // as it is.
      EXPECT_EQ(problem,
                QStringLiteral("无法读取设置文件“%1”：%2。程序使用默认设置，设置的改动无法保存。")
                    .arg(Q(c.path), c.reason));
    }
  }
}

}  // namespace
