#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <filesystem>
#include <memory>

#include "bench/generator/SyntheticGame.h"
#include "bench/support/GameFiles.h"
#include "common/GbkText.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/TableModel.h"
#include "platform/Decimal.h"
#include "platform/PrivateProfile.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 900;

QApplication& Application() {
  static int argc = 1;
  static char name[] = "orvoini_gui_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: the benchmarks' other statics outlive main, and a QApplication destroyed
  // among them runs Qt's clean-up after parts of Qt are gone.
  static QApplication& application = *new QApplication(argc, argv);
  return application;
}

// The shared 100,000-record file with a settings file of its own that names the 1,000,000-entry
// text table and gives a few number columns an entity category, so that cells look names up.
struct GuiFiles {
  GuiFiles() {
    const benchsupport::GameFiles& files = benchsupport::Files();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orvoini-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    settings = folder + "/OrvoIni.ini";
    std::filesystem::copy_file(files.settings, settings);
    platform::WriteProfileString(settings, "OrvoEdit", "TermText", files.textBig5);
    const char* categories[] = {"SOLDIER", "THING", "GENERAL", "CITY"};
    int given = 0;
    for (int32_t column = 2; column < 40 && given < 4; ++column) {
      if (synthetic::IsTextColumn(column)) continue;
      platform::WriteProfileString(settings, "data.ini", platform::FormatInt(column + 1),
                                   synthetic::ColumnKey(column) + "," + categories[given++]);
    }
    dataFile = files.olderData;
  }
  ~GuiFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder, settings, dataFile;
};

const GuiFiles& Files() {
  static const GuiFiles files;
  return files;
}

orvoini::COrvoINIApp& App() {
  // Made in place: the application object holds its text table and history and is not copied.
  static orvoini::COrvoINIApp app(Files().settings);
  static const bool settingsRead = (app.ReadSettings(), true);
  (void)settingsRead;
  return app;
}

std::unique_ptr<orvoini::CEditDialog> OpenPage() {
  auto page = std::make_unique<orvoini::CEditDialog>(App());
  if (!page->Fill(Files().dataFile)) return nullptr;
  page->resize(kWidth, kHeight);
  return page;
}

void OpenPageAndPaintFirstScreen(benchmark::State& state) {
  Application();
  App();
  for (auto _ : state) {
    auto page = OpenPage();
    if (page == nullptr) {
      state.SkipWithError("load failed");
      break;
    }
    QImage screen = page->grab().toImage();
    benchmark::DoNotOptimize(screen.bits());
  }
}

// A page of the big file, scrolled to the top or the middle and painted once, and what its
// screens are painted into: the set-up the scrolling benchmarks share, so that each body is
// what it measures. False when the file did not load (the benchmark is skipped).
class ScrollFixture {
 public:
  enum class Start { kTop, kMiddle };

  explicit ScrollFixture(benchmark::State& state, Start start = Start::kTop,
                         bool styleDelegate = false) {
    Application();
    page_ = OpenPage();
    if (page_ == nullptr) {
      state.SkipWithError("load failed");
      return;
    }
    common::CListCtrlEx* grid = page_->Grid();
    if (styleDelegate) grid->setItemDelegate(new QStyledItemDelegate(grid));
    bar_ = grid->verticalScrollBar();
    if (start == Start::kMiddle) bar_->setValue(bar_->maximum() / 2);
    page_->grab();
  }
  explicit operator bool() const { return page_ != nullptr; }

  QScrollBar& Bar() { return *bar_; }
  void Paint() { page_->Grid()->viewport()->render(&screen_); }
  int Rows() const { return page_->Model()->rowCount(); }

 private:
  std::unique_ptr<orvoini::CEditDialog> page_;
  QScrollBar* bar_ = nullptr;
  QImage screen_{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
};

void ScrollTopToBottom(benchmark::State& state) {
  ScrollFixture fixture(state);
  if (!fixture) return;
  QScrollBar& bar = fixture.Bar();
  int64_t screens = 0;
  for (auto _ : state) {
    for (int value = 0; value <= bar.maximum(); value += bar.pageStep()) {
      bar.setValue(value);
      fixture.Paint();
      ++screens;
    }
  }
  state.counters["screens"] = static_cast<double>(screens);
  state.counters["rows"] = fixture.Rows();
}

// One screen per iteration, each a screen not painted before, from the top down: what a user
// scrolling page by page waits for each time.
void ScrollScreens(benchmark::State& state, bool styleDelegate) {
  ScrollFixture fixture(state, ScrollFixture::Start::kTop, styleDelegate);
  if (!fixture) return;
  QScrollBar& bar = fixture.Bar();
  int value = 0;
  for (auto _ : state) {
    value = value + bar.pageStep() > bar.maximum() ? 0 : value + bar.pageStep();
    bar.setValue(value);
    fixture.Paint();
  }
  state.counters["rows_per_screen"] = bar.pageStep();
}

void ScrollScreen(benchmark::State& state) { ScrollScreens(state, false); }

// The same screens painted by the style's own item delegate, which lays out every cell's text
// afresh at every paint.
void ScrollScreenStyleDelegate(benchmark::State& state) { ScrollScreens(state, true); }

// One screen painted again and again: every text converted and every glyph drawn before, so what
// is left of a new screen's cost is the painting alone.
void RepaintScreen(benchmark::State& state) {
  ScrollFixture fixture(state, ScrollFixture::Start::kMiddle);
  if (!fixture) return;
  for (auto _ : state) fixture.Paint();
}

BENCHMARK(OpenPageAndPaintFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ScrollTopToBottom)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ScrollScreen)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(ScrollScreenStyleDelegate)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(RepaintScreen)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
