/*
 * Times plain ways of doing an editor's work on the shared benchmark files: scanning lines,
 * parsing with inih, writing bytes and converting script with OpenCC. Each benchmark picks its
 * file by a short name through FileOf and does its preparation before the timed loop. The
 * registrations at the end bind the file names, configurations and code pages to the functions and
 * give each result its "anchor/" name.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/anchors/InihRecords.h"
#include "bench/anchors/LineScan.h"
#include "bench/anchors/OpenccBulk.h"
#include "bench/anchors/PlainWrite.h"
#include "bench/support/GameFiles.h"
#include "platform/CodePage.h"
#include "platform/TextFileReader.h"

namespace {

// The names are matched exactly; whatever is not one of the three tested here, "TextGbk" included,
// gets the GBK text table.
const std::string& FileOf(std::string_view which) {
  const benchsupport::GameFiles& files = benchsupport::Files();
  if (which == "OlderData") return files.olderData;
  if (which == "NewerData") return files.newerData;
  if (which == "TextBig5") return files.textBig5;
  return files.textGbk;
}

std::string ReadWhole(const std::string& path) {
  platform::TextFileReader reader;
  reader.Open(path);
  return reader.Contents();
}

// The texts of a text table: every byte after the first comma of each entry line.
std::vector<std::string> TextsOf(const std::string& path) {
  platform::TextFileReader reader;
  reader.Open(path);
  std::vector<std::string> texts;
  std::string_view line;
  while (reader.ReadLine(line)) {
    const size_t comma = line.find(',');
    // Skips section headers and lines without a comma. "String = 7,ab,c" yields "ab,c", since only
    // the first comma separates. Searching bytes is sound in Big5 and GBK, whose second bytes
    // start at 0x40, above the comma's 0x2C.
    if (line.empty() || line.front() == '[' || comma == std::string_view::npos) continue;
    texts.emplace_back(line.substr(comma + 1));
  }
  return texts;
}

void MemchrScan(benchmark::State& state, std::string_view which) {
  const std::string& path = FileOf(which);
  size_t lines = 0;
  // DoNotOptimize keeps the compiler from dropping a count that is otherwise read only after the
  // last round.
  for (auto _ : state) benchmark::DoNotOptimize(lines = anchors::CountLinesByReadAndMemchr(path));
  state.counters["lines"] = static_cast<double>(lines);
}

void InihData(benchmark::State& state, std::string_view which) {
  const std::string& path = FileOf(which);
  size_t records = 0;
  // The temporary vector dies within the statement, so freeing the records is timed along with
  // parsing.
  for (auto _ : state) records = anchors::ParseDataFileWithInih(path).size();
  state.counters["records"] = static_cast<double>(records);
}

void InihText(benchmark::State& state) {
  const std::string& path = FileOf("TextBig5");
  size_t texts = 0;
  for (auto _ : state) texts = anchors::ParseTextTableWithInih(path).size();
  state.counters["texts"] = static_cast<double>(texts);
}

void PlainWrite(benchmark::State& state, std::string_view which) {
  // Read once ahead of the loop, so the timing covers the write and its sync but not the reading.
  const std::string bytes = ReadWhole(FileOf(which));
  // Every round truncates and rewrites this same file.
  const std::string target = benchsupport::Files().folder + "/anchor-write.tmp";
  for (auto _ : state) anchors::WriteInMebibytePieces(target, bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void OpenccBulk(benchmark::State& state, const char* configuration, std::string_view which,
                platform::CodePage page) {
  // Extracting the texts, joining them and loading the dictionaries all happen before the loop;
  // only Convert is timed.
  const std::string joined = anchors::JoinAsUtf8(TextsOf(FileOf(which)), page);
  const anchors::OpenccBulk converter(configuration);
  for (auto _ : state) benchmark::DoNotOptimize(converter.Convert(joined));
}

constexpr auto kMs = benchmark::kMillisecond;
BENCHMARK_CAPTURE(MemchrScan, OlderData, "OlderData")
    ->Name("anchor/MemchrScan/OlderData")
    ->Unit(kMs);
BENCHMARK_CAPTURE(MemchrScan, NewerData, "NewerData")
    ->Name("anchor/MemchrScan/NewerData")
    ->Unit(kMs);
BENCHMARK_CAPTURE(MemchrScan, TextBig5, "TextBig5")->Name("anchor/MemchrScan/TextBig5")->Unit(kMs);
BENCHMARK_CAPTURE(InihData, OlderData, "OlderData")->Name("anchor/Inih/OlderData")->Unit(kMs);
BENCHMARK_CAPTURE(InihData, NewerData, "NewerData")->Name("anchor/Inih/NewerData")->Unit(kMs);
BENCHMARK(InihText)->Name("anchor/Inih/TextBig5")->Unit(kMs);
BENCHMARK_CAPTURE(PlainWrite, OlderData, "OlderData")->Name("anchor/Write/OlderData")->Unit(kMs);
BENCHMARK_CAPTURE(PlainWrite, NewerData, "NewerData")->Name("anchor/Write/NewerData")->Unit(kMs);
BENCHMARK_CAPTURE(PlainWrite, TextBig5, "TextBig5")->Name("anchor/Write/TextBig5")->Unit(kMs);
// Configuration, file and code page belong together: tw2s takes Traditional text, hence the Big5
// table, and s2tw takes Simplified text, hence the GBK one.
BENCHMARK_CAPTURE(OpenccBulk, tw2s, "tw2s.json", "TextBig5", platform::CodePage::Big5)
    ->Name("anchor/OpenCC/tw2s")
    ->Unit(kMs);
BENCHMARK_CAPTURE(OpenccBulk, s2tw, "s2tw.json", "TextGbk", platform::CodePage::Gbk)
    ->Name("anchor/OpenCC/s2tw")
    ->Unit(kMs);

}  // namespace
