#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QUndoStack>
#include <filesystem>
#include <memory>

#include "bench/generator/SyntheticGame.h"
#include "bench/support/GameFiles.h"
#include "common/FileDialog.h"
#include "common/MessageBox.h"
#include "newer/data/SIniData.h"
#include "newer/ui/CChildFrame.h"
#include "newer/ui/CMainFrame.h"
#include "newer/ui/CPelkIniApp.h"
#include "newer/ui/CPelkIniDoc.h"
#include "newer/ui/CPelkIniView.h"
#include "platform/CodePage.h"
#include "platform/Decimal.h"
#include "platform/FileName.h"
#include "platform/PrivateProfile.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 900;

QApplication& Application() {
  static int argc = 1;
  static char name[] = "pelkini_gui_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: the benchmarks' other statics outlive main, and a QApplication destroyed
  // among them runs Qt's clean-up after parts of Qt are gone.
  static QApplication& application = *new QApplication(argc, argv);
  common::MessageBox::SetUnattended(true);
  common::FileDialog::SetUnattended(true);
  return application;
}

// A settings file of its own naming the 1,000,000-entry text table and giving a few number
// columns of the 100,000-record newer data file an entity category, so cells look names up.
struct GuiFiles {
  GuiFiles() {
    const benchsupport::GameFiles& files = benchsupport::Files();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pelkini-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    settings = folder + "/Pelkini.ini";
    platform::WriteProfileString(settings, "PelkIni", "TermText",
                                 platform::Utf8ToGbk(files.textBig5));
    const std::string section = platform::FileNameOf(files.newerData);
    const char* categories[] = {"SOLDIER", "THING", "General", "CITY"};
    int given = 0;
    for (int32_t column = 2; column < 40 && given < 4; ++column) {
      if (synthetic::IsTextColumn(column)) continue;
      const std::string key = synthetic::ColumnKey(column);
      platform::WriteProfileString(settings, section, key, key + ",80," + categories[given++]);
    }
    dataFile = files.newerData;
    textTable = files.textBig5;
    // Journals of the documents changed here go to the benchmark's own folder.
    qputenv("XDG_STATE_HOME", (folder + "/state").c_str());
  }
  ~GuiFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder, settings, dataFile, textTable;
};

const GuiFiles& Files() {
  static const GuiFiles files;
  return files;
}

pelkini::CPelkIniApp& App() {
  // Never destroyed, as the application above: its windows outlive Qt's clean-up at exit.
  static pelkini::CPelkIniApp& app = []() -> pelkini::CPelkIniApp& {
    Application();
    auto* started = new pelkini::CPelkIniApp(QString::fromStdString(Files().settings));
    started->InitInstance();
    started->MainFrame()->resize(kWidth, kHeight);
    return *started;
  }();
  return app;
}

pelkini::CPelkIniView* Open(const std::string& path) {
  pelkini::CMainFrame* frame = App().MainFrame();
  pelkini::CPelkIniDoc* doc = frame->OpenDocumentFile(QString::fromStdString(path));
  return doc ? frame->ChildOf(doc)->View() : nullptr;
}

void CloseAll() {
  for (pelkini::CChildFrame* child : App().MainFrame()->ChildFrames()) child->close();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void StartWithTextTable(benchmark::State& state) {
  Application();
  Files();
  for (auto _ : state) {
    pelkini::CPelkIniApp app(QString::fromStdString(Files().settings));
    app.InitInstance();
    benchmark::DoNotOptimize(app.State().m_pTermText);
  }
}

void OpenDataFileAndPaintFirstScreen(benchmark::State& state) {
  App();
  for (auto _ : state) {
    pelkini::CPelkIniView* view = Open(Files().dataFile);
    if (!view) {
      state.SkipWithError("open failed");
      break;
    }
    QImage screen = App().MainFrame()->grab().toImage();
    benchmark::DoNotOptimize(screen.bits());
    state.PauseTiming();
    CloseAll();
    state.ResumeTiming();
  }
}

void SortByColumnAndPaint(benchmark::State& state) {
  pelkini::CPelkIniView* view = Open(Files().dataFile);
  if (!view) {
    state.SkipWithError("open failed");
    return;
  }
  QImage screen(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    emit view->horizontalHeader()->sectionClicked(3);
    view->viewport()->render(&screen);
  }
  state.counters["rows"] = view->model()->rowCount();
  CloseAll();
}

// The big data file open in a window, scrolled to the top or the middle and painted once, and
// what its screens are painted into; closed again at the end: the set-up the scrolling
// benchmarks share, so that each body is what it measures. False when the file did not open (the
// benchmark is skipped).
class ScrollFixture {
 public:
  enum class Start { kTop, kMiddle };

  explicit ScrollFixture(benchmark::State& state, Start start = Start::kTop,
                         bool styleDelegate = false)
      : view_(Open(Files().dataFile)) {
    if (view_ == nullptr) {
      state.SkipWithError("open failed");
      return;
    }
    if (styleDelegate) view_->setItemDelegate(new QStyledItemDelegate(view_));
    QScrollBar& bar = Bar();
    if (start == Start::kMiddle) bar.setValue(bar.maximum() / 2);
    App().MainFrame()->grab();
  }
  ~ScrollFixture() { CloseAll(); }
  ScrollFixture(const ScrollFixture&) = delete;
  ScrollFixture& operator=(const ScrollFixture&) = delete;
  explicit operator bool() const { return view_ != nullptr; }

  QScrollBar& Bar() { return *view_->verticalScrollBar(); }
  void Paint() { view_->viewport()->render(&screen_); }

 private:
  pelkini::CPelkIniView* view_;
  QImage screen_{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
};

// One screen per iteration, each a screen not painted before, from the top down.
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

void ConvertTextTableDocument(benchmark::State& state) {
  pelkini::CPelkIniView* view = Open(Files().textTable);
  if (!view) {
    state.SkipWithError("open failed");
    return;
  }
  bool toSimplified = true;
  for (auto _ : state) {
    if (toSimplified) {
      view->OnToSimplified();
    } else {
      view->OnToTraditional();
    }
    toSimplified = !toSimplified;
  }
  state.counters["entries"] = view->model()->rowCount();
  view->Document().SetModifiedFlag(false);
  CloseAll();
}

// Converts the 100,000-record data file's texts to one script and back, each as one undoable,
// journalled step. longest_freeze_ms is the longest time the window's event loop did not turn: a
// window that long without a repaint.
void ConvertDataFileDocument(benchmark::State& state) {
  pelkini::CPelkIniView* view = Open(Files().dataFile);
  if (!view) {
    state.SkipWithError("open failed");
    return;
  }
  QElapsedTimer clock;
  qint64 lastBeat = 0, longest = 0;
  QTimer beat;
  beat.setInterval(5);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - lastBeat);
    lastBeat = now;
  });
  bool toSimplified = false;
  for (auto _ : state) {
    clock.start();
    lastBeat = 0;
    beat.start();
    if (toSimplified) {
      view->OnToSimplified();
    } else {
      view->OnToTraditional();
    }
    // The beat that ends the step's last stretch on the GUI thread.
    QApplication::processEvents();
    beat.stop();
    toSimplified = !toSimplified;
  }
  state.counters["longest_freeze_ms"] = static_cast<double>(longest);
  QElapsedTimer undoClock;
  undoClock.start();
  view->Document().UndoStack()->undo();
  state.counters["undo_ms"] = static_cast<double>(undoClock.elapsed());
  state.counters["steps"] = view->Document().UndoStack()->count();
  view->Document().SetModifiedFlag(false);
  CloseAll();
}

BENCHMARK(StartWithTextTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OpenDataFileAndPaintFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SortByColumnAndPaint)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ScrollScreen)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(ScrollScreenStyleDelegate)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(RepaintScreen)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(ConvertTextTableDocument)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ConvertDataFileDocument)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
