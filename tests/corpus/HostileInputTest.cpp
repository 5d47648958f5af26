// Every hostile file of the shared corpus opens in each data layer with a clear outcome (loaded
// or refused), without a crash, and without a change to the file on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corpus/HostileCorpus.h"
#include "support/TempDir.h"

#ifdef CORPUS_HAVE_OLDER_DATA
#include "older/data/SIniFile.h"
#endif
#ifdef CORPUS_HAVE_NEWER_DATA
#include "newer/data/SIniData.h"
#endif

namespace {

using corpus::HostileFile;
using corpus::Role;
using corpus::WithRole;

// A hostile file written into a fresh folder, alone, so that a reader that writes beside it (a
// settings file, an inferred description) meets only files of its own test; its bytes are
// compared after.
class Opened {
 public:
  explicit Opened(const HostileFile& file, const std::string& as = {})
      : path_(dir_.File(as.empty() ? file.name : as)) {
    // The corpus writes a file under its own name only, so it is renamed to the name the reader
    // expects, such as OrvoIni.ini. With no `as` the two paths are the same and the rename changes
    // nothing.
    std::filesystem::rename(corpus::WriteHostileFile(dir_.path(), file.name), path_);
    bytes_ = testsupport::ReadBytes(path_);
  }
  const std::string& path() const { return path_; }
  // Gives a path in the same temporary folder without making the file, so a reader can be pointed
  // at settings that do not exist yet.
  std::string File(const std::string& name) const { return dir_.File(name); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    return dir_.Write(name, bytes);
  }
  bool Unchanged() const { return testsupport::ReadBytes(path_) == bytes_; }

 private:
  // Declared first because path_ is built from it; the folder must also exist before the
  // constructor writes into it.
  testsupport::TempDir dir_;
  std::string path_;
  std::string bytes_;
};

// GoogleTest allows only letters, digits and underscores in these names, so the text from the
// first dot on is cut: "nul_text.ini" becomes "nul_text". The shortened names must still differ
// within a suite.
std::string FileCase(const ::testing::TestParamInfo<HostileFile>& info) {
  std::string name = info.param.name.substr(0, info.param.name.find('.'));
  return name;
}

// One fixture per kind of input, since each is instantiated with its own roles; both readers share
// this one.
class HostileFileTest : public ::testing::TestWithParam<HostileFile> {};
class OlderSettingsTest : public ::testing::TestWithParam<HostileFile> {};
class NewerSettingsTest : public ::testing::TestWithParam<HostileFile> {};

#ifdef CORPUS_HAVE_OLDER_DATA
// Each file goes through both loaders whatever its role, so a data file is also tried as a text
// table and the other way round.
TEST_P(HostileFileTest, OlderReaderGivesAClearOutcome) {
  const Opened file(GetParam());
  older::SIniFile model;
  model.settingsPath = file.File("OrvoIni.ini");
  const int loaded = model.Load(file.path());
  EXPECT_TRUE(loaded == 0 || loaded == 1) << loaded;
  older::SIniFile table;
  const int read = table.LoadTextTable(file.path());
  EXPECT_TRUE(read == 0 || read == 1) << read;
  EXPECT_TRUE(file.Unchanged());
  // Either result passes, so the one that came out is recorded in the test report, where a change
  // between runs can be seen.
  RecordProperty("older_load", loaded);
  RecordProperty("older_text_table", read);
}

// Here the settings are hostile and the data file is well formed.
TEST_P(OlderSettingsTest, ReaderGivesAClearOutcome) {
  const Opened settings(GetParam(), "OrvoIni.ini");
  const std::string data = settings.Write("Soldier.ini", corpus::PlainDataFile());
  older::SIniFile model;
  model.settingsPath = settings.path();
  EXPECT_EQ(model.ReadColumnSet("Soldier.ini", "Soldier"), 1);
  EXPECT_GE(model.columns.count, 0);
  // Counts such as -5 and 2147483647 in the settings have to end up within these bounds.
  EXPECT_LE(model.columns.count, older::SIniFile::kMaxColumnCount);
  EXPECT_LE(model.caption.size(), 259u);
  // A fresh reader, so that loading does not start from the columns read above.
  older::SIniFile table;
  table.settingsPath = settings.path();
  const int loaded = table.Load(data);
  EXPECT_TRUE(loaded == 0 || loaded == 1) << loaded;
  EXPECT_TRUE(settings.Unchanged());
}
#endif

#ifdef CORPUS_HAVE_NEWER_DATA
TEST_P(HostileFileTest, NewerReaderGivesAClearOutcome) {
  const Opened file(GetParam());
  // Declared before the documents, which are given its address, so that it is destroyed after
  // them.
  newer::SAppState app;
  app.m_strIniPath = file.File("Pelkini.ini");
  newer::SIniData document(&app);
  EXPECT_EQ(document.Load(file.path()), 1) << "a readable file always opens";
  const int32_t rows = document.ResetRows();
  EXPECT_GE(rows, 0);
  // Eight rows at most, since the corpus has a file of a million sections. The results are
  // dropped: the calls only have to return.
  for (int32_t row = 0; row < rows && row < 8; ++row) {
    document.RowName(row);
    document.CellText(row, "ID", 0, 0);
  }
  newer::SIniData strict(&app);
  // With 1 as the second argument the table may be refused; with 0, below, it must load.
  const int strictResult = strict.LoadTextTable(file.path(), 1);
  EXPECT_TRUE(strictResult == 0 || strictResult == 1) << strictResult;
  newer::SIniData lenient(&app);
  EXPECT_EQ(lenient.LoadTextTable(file.path(), 0), 1);
  EXPECT_TRUE(file.Unchanged());
  RecordProperty("newer_rows", rows);
  RecordProperty("newer_strict_text_table", strictResult);
}

TEST_P(NewerSettingsTest, ReaderGivesAClearOutcome) {
  const Opened settings(GetParam(), "Pelkini.ini");
  const std::string data = settings.Write("Soldier.ini", corpus::PlainDataFile());
  newer::SAppState app;
  app.m_strIniPath = settings.path();
  newer::SIniData document(&app);
  ASSERT_EQ(document.Load(data), 1);
  // One row for each section of PlainDataFile, whatever counts the settings claim.
  EXPECT_EQ(document.ResetRows(), 3);
  EXPECT_FALSE(document.CellText(0, "Name", 0, 1).empty());
  // The settings hold languages such as -7 and 99999999999; the conversion only has to return.
  document.ToDisplayText(document.CellText(0, "Name", 0, 1), document.language);
  EXPECT_TRUE(settings.Unchanged());
}
#endif

#if defined(CORPUS_HAVE_OLDER_DATA) || defined(CORPUS_HAVE_NEWER_DATA)
// Needed when either reader is built, since both add tests to this suite. Settings files are left
// out and go to the two suites below.
INSTANTIATE_TEST_SUITE_P(Corpus, HostileFileTest,
                         ::testing::ValuesIn(WithRole({Role::DataFile, Role::TextTable})),
                         FileCase);
#endif
#ifdef CORPUS_HAVE_OLDER_DATA
INSTANTIATE_TEST_SUITE_P(Corpus, OlderSettingsTest,
                         ::testing::ValuesIn(WithRole({Role::OlderSettings})), FileCase);
#endif
#ifdef CORPUS_HAVE_NEWER_DATA
INSTANTIATE_TEST_SUITE_P(Corpus, NewerSettingsTest,
                         ::testing::ValuesIn(WithRole({Role::NewerSettings})), FileCase);
#endif

}  // namespace
