// Both programs open every hostile file of the shared corpus, and start on every hostile
// settings file, without a crash and without changing the file; the window paints afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <fstream>
#include <string>

#include "common/GbkText.h"
#include "common/MessageBox.h"
#include "corpus/HostileCorpus.h"
#include "newer/ui/CMainFrame.h"
#include "newer/ui/CPelkIniApp.h"
#include "older/ui/COrvoINIView.h"
#include "older/ui/Startup.h"
#include "support/TempDir.h"

namespace {

using corpus::HostileFile;
using corpus::Role;
using corpus::WithRole;

// GoogleTest accepts only letters, digits and underscores in a case name, so the name is cut at
// its first dot: "a.b.ini" gives "a". Without a dot the whole name stays. Names that differ only
// after the first dot would collide.
std::string FileCase(const ::testing::TestParamInfo<HostileFile>& info) {
  return info.param.name.substr(0, info.param.name.find('.'));
}

QString Q(const std::string& path) { return common::PathToQString(path); }

class HostileFileGui : public ::testing::TestWithParam<HostileFile> {
 protected:
  // The record of shown messages is shared by the whole process, so texts left by an earlier test
  // are dropped first.
  void SetUp() override { common::MessageBox::TakeShownTexts(); }
  testsupport::TempDir dir_;
};

TEST_P(HostileFileGui, OrvoIniOpensItOrRefusesIt) {
  const std::string file = corpus::WriteHostileFile(dir_.path(), GetParam().name);
  const std::string bytes = testsupport::ReadBytes(file);
  auto session = orvoini::StartSession(Q(dir_.File("OrvoIni.ini")), Q(file));
  ASSERT_TRUE(session);
  // Lets queued events run before grab renders the window, which forces a paint with whatever was
  // loaded.
  QApplication::processEvents();
  session->frame->grab();
  // Zero pages means the file was refused and one means it was opened; both are accepted.
  EXPECT_LE(session->frame->View()->PageCount(), 1);
  // The session ends before the file is read again, so a write made during shutdown would also be
  // noticed.
  session.reset();
  EXPECT_EQ(testsupport::ReadBytes(file), bytes);
}

TEST_P(HostileFileGui, PelkIniOpensItOrRefusesIt) {
  const std::string file = corpus::WriteHostileFile(dir_.path(), GetParam().name);
  const std::string bytes = testsupport::ReadBytes(file);
  auto app = std::make_unique<pelkini::CPelkIniApp>(Q(dir_.File("Pelkini.ini")));
  ASSERT_TRUE(app->InitInstance(Q(file)));
  QApplication::processEvents();
  app->MainFrame()->grab();
  // As with the pages of the other program, no document and one document are both valid results.
  EXPECT_LE(app->Documents().size(), 1u);
  app.reset();
  EXPECT_EQ(testsupport::ReadBytes(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileFileGui,
                         ::testing::ValuesIn(WithRole({Role::DataFile, Role::TextTable})),
                         FileCase);

// A suite of its own, so that it can take the settings files as parameters; the tests of the base
// fixture do not run again for it.
class HostileSettingsGui : public HostileFileGui {};

// The roles are swapped here: the hostile file is passed as the settings and a plain data file is
// opened. The role of the parameter picks the program.
TEST_P(HostileSettingsGui, ProgramStartsAndOpensAPlainFile) {
  const std::string settings = corpus::WriteHostileFile(dir_.path(), GetParam().name);
  const std::string bytes = testsupport::ReadBytes(settings);
  const std::string data = dir_.Write("Soldier.ini", corpus::PlainDataFile());
  if (GetParam().role == Role::OlderSettings) {
    auto session = orvoini::StartSession(Q(settings), Q(data));
    ASSERT_TRUE(session);
    QApplication::processEvents();
    session->frame->grab();
  } else {
    auto app = std::make_unique<pelkini::CPelkIniApp>(Q(settings));
    ASSERT_TRUE(app->InitInstance(Q(data)));
    QApplication::processEvents();
    app->MainFrame()->grab();
    EXPECT_EQ(app->Documents().size(), 1u);
  }
  // The session or app was local to its branch and is already destroyed, so this comparison covers
  // shutdown as well.
  EXPECT_EQ(testsupport::ReadBytes(settings), bytes);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileSettingsGui,
                         ::testing::ValuesIn(WithRole({Role::OlderSettings, Role::NewerSettings})),
                         FileCase);

}  // namespace
