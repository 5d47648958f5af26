/*
 * Measures how fast older::SIniFile loads, saves and looks up synthetic data and text-table files,
 * and how much memory a loaded model takes per byte of its file. The inputs are generated on the
 * first call to Files() and shared by the benchmarks, which write their saved copies beside them
 * in the same folder. The save and lookup benchmarks load their model once before the timed loop,
 * while the load benchmarks build a new one in each iteration.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/generator/SyntheticGame.h"
#include "older/data/SIniFile.h"
#include "platform/LargeMemory.h"

namespace {

// The synthetic files, written once per process into a temporary folder removed at exit.
struct OlderFiles {
  OlderFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "older-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place and returns the same buffer, so the pattern has to be
    // a writable string.
    folder = ::mkdtemp(pattern.data());
    settings = folder + "/OrvoIni.ini";
    dataFile = folder + "/data.ini";
    textBig5 = folder + "/text_big5.ini";
    const synthetic::DataShape shape;  // 100,000 records of 40 columns, Big5
    dataBytes = synthetic::WriteOlderDataFile(dataFile, shape);
    // The columns are described under the name data.ini, which is also the file name of dataFile.
    synthetic::WriteOlderColumnDescription(settings, "data.ini", shape);
    synthetic::TextShape texts;  // 1,000,000 entries, Big5
    texts.firstId = 10000;
    textBytes = synthetic::WriteTextTable(textBig5, texts);
    firstTextId = texts.firstId;
    textCount = texts.entries;
  }
  ~OlderFiles() {
    // With an error_code, a failed removal is reported here instead of being thrown out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder, settings, dataFile, textBig5;
  uint64_t dataBytes = 0, textBytes = 0;
  int32_t firstTextId = 0, textCount = 0;
};

// Each benchmark calls this before its timed loop, so generating the files is not measured.
const OlderFiles& Files() {
  static const OlderFiles files;
  return files;
}

size_t HeapInUse() {
  // Large arrays are mapped apart from the heap.
  const struct mallinfo2 info = mallinfo2();
  // uordblks counts the bytes handed out from malloc's arenas and hblkhd those in blocks malloc
  // mapped directly, so both are needed for a total that does not depend on block size.
  return info.uordblks + info.hblkhd + platform::LargeBytesInUse();
}

void LoadDataFile(benchmark::State& state) {
  const OlderFiles& files = Files();
  for (auto _ : state) {
    older::SIniFile file;
    file.settingsPath = files.settings;
    if (file.Load(files.dataFile) != 1) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(file.records.GetCount());
  }
  // The models of the timed loop are destroyed by now, so the growth from here is the one model
  // still alive below. A growth of 300 bytes for a file of 200 gives 1.5.
  const size_t before = HeapInUse();
  older::SIniFile file;
  file.settingsPath = files.settings;
  file.Load(files.dataFile);
  state.counters["model_per_file_byte"] =
      static_cast<double>(HeapInUse() - before) / static_cast<double>(files.dataBytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files.dataBytes));
}

void SaveDataFile(benchmark::State& state) {
  const OlderFiles& files = Files();
  older::SIniFile file;
  file.settingsPath = files.settings;
  file.Load(files.dataFile);
  const std::string target = files.folder + "/saved.ini";
  for (auto _ : state) file.Save(target);
  // The rate is in bytes of the generated input, not of the file that Save wrote.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files.dataBytes));
}

void LoadTextTable(benchmark::State& state) {
  const OlderFiles& files = Files();
  for (auto _ : state) {
    older::SIniFile table;
    if (table.LoadTextTable(files.textBig5) != 1) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(table.texts.GetCount());
  }
  const size_t before = HeapInUse();
  older::SIniFile table;
  table.LoadTextTable(files.textBig5);
  state.counters["model_per_file_byte"] =
      static_cast<double>(HeapInUse() - before) / static_cast<double>(files.textBytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files.textBytes));
}

void SaveTextTable(benchmark::State& state) {
  const OlderFiles& files = Files();
  older::SIniFile table;
  table.LoadTextTable(files.textBig5);
  const std::string target = files.folder + "/saved_text.ini";
  for (auto _ : state) table.SaveTextTable(target);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files.textBytes));
}

// A page shows its rows in order, so the ids it looks up ascend.
void GetTextEveryRow(benchmark::State& state) {
  // The loop asks for ids 10000 to 1009999, one million lookups in each iteration.
  const OlderFiles& files = Files();
  older::SIniFile table;
  table.LoadTextTable(files.textBig5);
  size_t bytes = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < files.textCount; ++i)
      bytes += table.GetText(files.firstTextId + i).size();
  }
  // Using the sum of the sizes keeps the compiler from dropping the lookups as unused.
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * files.textCount);
}

// The constant exists for its initializer, which registers the benchmarks before main runs.
const bool registered = [] {
  benchmark::RegisterBenchmark("older/Load/DataFile", LoadDataFile)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("older/Save/DataFile", SaveDataFile)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("older/LoadTextTable/Big5", LoadTextTable)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("older/SaveTextTable/Big5", SaveTextTable)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("older/GetText/EveryRow", GetTextEveryRow)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
