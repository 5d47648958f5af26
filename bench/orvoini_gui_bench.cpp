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

void ScrollTopToBottom(benchmark::State& state) {
  Application();
  auto page = OpenPage();
  if (page == nullptr) {
    state.SkipWithError("load failed");
    return;
  }
  QImage screen(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  QWidget* viewport = page->Grid()->viewport();
  QScrollBar* bar = page->Grid()->verticalScrollBar();
  page->grab();
  int64_t screens = 0;
  for (auto _ : state) {
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
      bar->setValue(value);
      viewport->render(&screen);
      ++screens;
    }
  }
  state.counters["screens"] = static_cast<double>(screens);
  state.counters["rows"] = page->Model()->rowCount();
}

// One screen per iteration, each a screen not painted before, from the top down: what a user
// scrolling page by page waits for each time.
void ScrollScreens(benchmark::State& state, bool styleDelegate) {
  Application();
  auto page = OpenPage();
  if (page == nullptr) {
    state.SkipWithError("load failed");
    return;
  }
  if (styleDelegate) page->Grid()->setItemDelegate(new QStyledItemDelegate(page->Grid()));
  QImage screen(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  QWidget* viewport = page->Grid()->viewport();
  QScrollBar* bar = page->Grid()->verticalScrollBar();
  page->grab();
  int value = 0;
  for (auto _ : state) {
    value = value + bar->pageStep() > bar->maximum() ? 0 : value + bar->pageStep();
    bar->setValue(value);
    viewport->render(&screen);
  }
  state.counters["rows_per_screen"] = bar->pageStep();
}

void ScrollScreen(benchmark::State& state) { ScrollScreens(state, false); }

// The same screens painted by the style's own item delegate, which lays out every cell's text
// afresh at every paint.
void ScrollScreenStyleDelegate(benchmark::State& state) { ScrollScreens(state, true); }

// One screen painted again and again: every text converted and every glyph drawn before, so what
// is left of a new screen's cost is the painting alone.
void RepaintScreen(benchmark::State& state) {
  Application();
  auto page = OpenPage();
  if (page == nullptr) {
    state.SkipWithError("load failed");
    return;
  }
  QImage screen(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  QWidget* viewport = page->Grid()->viewport();
  QScrollBar* bar = page->Grid()->verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  page->grab();
  for (auto _ : state) viewport->render(&screen);
}

BENCHMARK(OpenPageAndPaintFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ScrollTopToBottom)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ScrollScreen)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(ScrollScreenStyleDelegate)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(RepaintScreen)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
