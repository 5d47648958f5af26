#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "older/ui/CEditDialog.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/TableModel.h"

namespace {

constexpr int kRows = 1000;
constexpr int kEdits = 10000;

QApplication& Application() {
  static int argc = 1;
  static char name[] = "journal_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication& application = *new QApplication(argc, argv);
  return application;
}

// A data file of a thousand records and an empty settings file in a folder of the run, whose
// state folder takes the journals.
struct Files {
  Files() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "journal-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    settings = folder + "/OrvoIni.ini";
    std::ofstream(settings) << "[OrvoEdit]\r\n";
    data = folder + "/data.ini";
    std::ofstream out(data, std::ios::binary);
    for (int i = 1; i <= kRows; ++i)
      out << "[Row]\r\nID = " << i << "\r\nName = N" << i << "\r\nGold = " << i * 10 << "\r\n";
    qputenv("XDG_STATE_HOME", (folder + "/state").c_str());
  }
  ~Files() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder, settings, data;
};

Files& TheFiles() {
  static Files files;
  return files;
}

// 10,000 cell edits through the page's model, each a step of its history; with the journal each
// step is also appended to the page's recovery journal (synced at most every two seconds).
void Edits(benchmark::State& state, bool journalled) {
  Application();
  Files& files = TheFiles();
  orvoini::COrvoINIApp app(files.settings);
  app.ReadSettings();
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_unique<orvoini::CEditDialog>(app);
    if (!page->Fill(files.data)) {
      state.SkipWithError("the data file cannot be read");
      return;
    }
    if (!journalled) page->Model()->SetJournal(nullptr);
    state.ResumeTiming();
    for (int i = 0; i < kEdits; ++i) page->Model()->SetCellValue(i % kRows, 2, QString::number(i));
    state.PauseTiming();
    page.reset();
    state.ResumeTiming();
  }
  state.counters["per_edit_us"] = benchmark::Counter(
      static_cast<double>(kEdits) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void JournalledEdits(benchmark::State& state) { Edits(state, true); }
void BareEdits(benchmark::State& state) { Edits(state, false); }

}  // namespace

BENCHMARK(JournalledEdits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BareEdits)->Unit(benchmark::kMillisecond)->Iterations(3);
