#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "bench/support/GameFiles.h"
#include "tools/gameini/Program.h"

namespace {

// Output that goes nowhere, as when the result is piped on: the work is reading and formatting.
class NullBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int overflow(int c) override { return c; }
};

// The shared synthetic files as a game folder: the data file beside a settings file whose column
// description gives three integer columns a category, so that export and check look names up in
// the 1,000,000-entry text table.
struct GameFolder {
  GameFolder() {
    const benchsupport::GameFiles& files = benchsupport::Files();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gameini-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    settings = folder + "/OrvoIni.ini";
    data = folder + "/data.ini";
    textTable = files.textBig5;
    std::filesystem::create_symlink(files.olderData, data);
    std::ifstream in(files.settings, std::ios::binary);
    std::stringstream original;
    original << in.rdbuf();
    std::string text = original.str();
    for (const char* column : {"3=Attr2", "4=Attr3", "5=Attr4"}) {
      const size_t at = text.find(column);
      if (at != std::string::npos) text.insert(at + std::string(column).size(), ",GENERAL");
    }
    std::ofstream(settings, std::ios::binary) << text;
  }
  ~GameFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder, settings, data, textTable;
};

const GameFolder& Folder() {
  static const GameFolder folder;
  return folder;
}

void Run(benchmark::State& state, const std::vector<std::string>& args) {
  NullBuffer nothing;
  std::ostream out(&nothing);
  std::ostringstream err;
  for (auto _ : state) {
    const int status = gameini::RunGameIni(args, out, err);
    if (status == 2) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
}

void ExportDataFile(benchmark::State& state) {
  const GameFolder& game = Folder();
  Run(state, {"export", game.data, "--settings", game.settings, "--text-table", game.textTable});
}

void CheckGame(benchmark::State& state) {
  const GameFolder& game = Folder();
  Run(state, {"check", game.folder, "--settings", game.settings, "--text-table", game.textTable});
}

const bool registered = [] {
  benchmark::RegisterBenchmark("gameini/Export/DataFile", ExportDataFile)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("gameini/Check/DataFileAndTextTable", CheckGame)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
