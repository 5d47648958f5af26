/*
 * Supplies the benchmarks with one shared set of large game files. One helper fixes the file names
 * under a folder, and the generator writes each of them in turn. The first call to Files picks a
 * folder that is already filled or makes a temporary one, and later calls return that same set.
 */
#include "bench/support/GameFiles.h"

#include <stdlib.h>

#include <filesystem>

#include "bench/generator/SyntheticGame.h"

namespace benchsupport {

namespace {

constexpr int32_t kFirstTextId = 10000;

GameFiles NamesIn(const std::string& folder) {
  // GenerateGameFiles also leaves `entries` at its default, so textCount matches the tables it
  // writes. Changing the count in only one of the two places breaks that.
  const synthetic::TextShape texts;
  return GameFiles{folder,
                   folder + "/data.ini",
                   folder + "/newer_data.ini",
                   folder + "/text_big5.ini",
                   folder + "/text_gbk.ini",
                   folder + "/OrvoIni.ini",
                   kFirstTextId,
                   texts.entries};
}

bool AllPresent(const GameFiles& files) {
  for (const std::string* path :
       {&files.olderData, &files.newerData, &files.textBig5, &files.textGbk, &files.settings}) {
    if (!std::filesystem::is_regular_file(*path)) return false;
  }
  return true;
}

struct TemporaryFiles {
  TemporaryFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "game-bench-XXXXXX").string();
    files = GenerateGameFiles(::mkdtemp(pattern.data()));
  }
  ~TemporaryFiles() {
    // With the error_code overload a failed removal is ignored; an exception leaving a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(files.folder, ignored);
  }
  GameFiles files;
};

}  // namespace

GameFiles GenerateGameFiles(const std::string& folder) {
  const GameFiles files = NamesIn(folder);
  const synthetic::DataShape shape;
  synthetic::WriteOlderDataFile(files.olderData, shape);
  // An existing settings file is deleted so that none of its content is there when the description
  // is written.
  std::filesystem::remove(files.settings);
  synthetic::WriteOlderColumnDescription(files.settings, "data.ini", shape);
  synthetic::WriteNewerDataFile(files.newerData, shape);
  synthetic::TextShape texts;
  texts.firstId = kFirstTextId;
  synthetic::WriteTextTable(files.textBig5, texts);
  // Only the encoding changes between the two tables, so both have the same ids and number of
  // entries.
  texts.encoding = synthetic::Encoding::Gbk;
  synthetic::WriteTextTable(files.textGbk, texts);
  return files;
}

const GameFiles& Files() {
  static const GameFiles shared = [] {
    const char* folder = std::getenv("BENCH_DATA_DIR");
    if (folder && *folder) {
      GameFiles files = NamesIn(folder);
      // A folder lacking even one of the five files is not used, and a full set is generated
      // elsewhere.
      if (AllPresent(files)) return files;
    }
    static const TemporaryFiles generated;
    return generated.files;
  }();
  return shared;
}

}  // namespace benchsupport
