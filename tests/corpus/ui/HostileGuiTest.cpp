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

namespace corpus {
void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.name; }
}  // namespace corpus

namespace {

using corpus::HostileFile;
using corpus::Role;

std::vector<HostileFile> WithRole(std::initializer_list<Role> roles) {
  std::vector<HostileFile> chosen;
  for (const HostileFile& file : corpus::HostileCorpus())
    for (Role role : roles)
      if (file.role == role) chosen.push_back(file);
  return chosen;
}

std::string FileCase(const ::testing::TestParamInfo<HostileFile>& info) {
  return info.param.name.substr(0, info.param.name.find('.'));
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

QString Q(const std::string& path) { return common::PathToQString(path); }

class HostileFileGui : public ::testing::TestWithParam<HostileFile> {
 protected:
  void SetUp() override { common::MessageBox::TakeShownTexts(); }
  testsupport::TempDir dir_;
};

TEST_P(HostileFileGui, OrvoIniOpensItOrRefusesIt) {
  const std::string file = corpus::WriteHostileFile(dir_.path(), GetParam().name);
  const std::string bytes = ReadAll(file);
  auto session = orvoini::StartSession(Q(dir_.File("OrvoIni.ini")), Q(file));
  ASSERT_TRUE(session);
  QApplication::processEvents();
  session->frame->grab();
  EXPECT_LE(session->frame->View()->PageCount(), 1);
  session.reset();
  EXPECT_EQ(ReadAll(file), bytes);
}

TEST_P(HostileFileGui, PelkIniOpensItOrRefusesIt) {
  const std::string file = corpus::WriteHostileFile(dir_.path(), GetParam().name);
  const std::string bytes = ReadAll(file);
  auto app = std::make_unique<pelkini::CPelkIniApp>(Q(dir_.File("Pelkini.ini")));
  ASSERT_TRUE(app->InitInstance(Q(file)));
  QApplication::processEvents();
  app->MainFrame()->grab();
  EXPECT_LE(app->Documents().size(), 1u);
  app.reset();
  EXPECT_EQ(ReadAll(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileFileGui,
                         ::testing::ValuesIn(WithRole({Role::DataFile, Role::TextTable})),
                         FileCase);

class HostileSettingsGui : public HostileFileGui {};

TEST_P(HostileSettingsGui, ProgramStartsAndOpensAPlainFile) {
  const std::string settings = corpus::WriteHostileFile(dir_.path(), GetParam().name);
  const std::string bytes = ReadAll(settings);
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
  EXPECT_EQ(ReadAll(settings), bytes);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileSettingsGui,
                         ::testing::ValuesIn(WithRole({Role::OlderSettings, Role::NewerSettings})),
                         FileCase);

}  // namespace
