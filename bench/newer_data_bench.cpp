/*
 * Measures the newer edition's data model on the shared synthetic files: loading, saving,
 * producing cell text, sorting, converting script and searching. Most functions load a model first
 * and time one operation on it; the loading benchmarks time the load itself and then report memory
 * per file byte. For cell text, a text table and a data file share one SAppState, through which
 * the names of category cells are found. Shown builds the converted text of the whole table once,
 * and the search benchmark works on a copy of it. The initializer at the end registers everything
 * under "newer/" names.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/generator/SyntheticGame.h"
#include "bench/support/GameFiles.h"
#include "newer/data/SIniData.h"
#include "platform/ChineseScript.h"
#include "platform/CodePage.h"
#include "platform/FindFold.h"
#include "platform/LargeMemory.h"

namespace {

using benchsupport::Files;

// Taken from the default shape, so the data file must be generated with that column count for the
// keys and cell indexes here to fit.
constexpr int32_t kColumns = synthetic::DataShape{}.columns;

uint64_t SizeOf(const std::string& path) { return std::filesystem::file_size(path); }

size_t HeapInUse() {
  // Large arrays are mapped apart from the heap.
  const struct mallinfo2 info = mallinfo2();
  // uordblks counts the allocated bytes inside malloc's arenas and hblkhd those malloc mapped
  // directly; the large arrays are added from their own counter.
  return info.uordblks + info.hblkhd + platform::LargeBytesInUse();
}

// The model must still be alive at the second HeapInUse call, as the difference between the two
// calls is its size. A result of 2.0 would mean two bytes of memory for each byte of the file.
void ReportModelSize(benchmark::State& state, const std::string& path, uint64_t fileBytes) {
  const size_t before = HeapInUse();
  newer::SIniData model;
  model.Load(path);
  state.counters["model_per_file_byte"] =
      static_cast<double>(HeapInUse() - before) / static_cast<double>(fileBytes);
}

void LoadDataFile(benchmark::State& state) {
  const benchsupport::GameFiles& files = Files();
  for (auto _ : state) {
    // Declared inside the loop, so each round starts with an empty model and its destruction is
    // timed too.
    newer::SIniData data;
    if (data.Load(files.newerData) != 1) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(data.recordRows.GetCount());
  }
  // Runs after the loop, when the timed models are gone, so this additional load neither counts as
  // time nor disturbs the first reading.
  ReportModelSize(state, files.newerData, SizeOf(files.newerData));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SizeOf(files.newerData)));
}

void LoadTextTable(benchmark::State& state) {
  const benchsupport::GameFiles& files = Files();
  for (auto _ : state) {
    newer::SIniData table;
    if (table.LoadTextTable(files.textBig5, 1) != 1) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(table.textRows.GetCount());
  }
  ReportModelSize(state, files.textBig5, SizeOf(files.textBig5));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SizeOf(files.textBig5)));
}

// Loads once and then saves to the same target every round. The throughput is based on the size of
// the source file, passed in as bytes.
void Save(benchmark::State& state, const std::string& source, uint64_t bytes) {
  newer::SIniData model;
  model.Load(source);
  const std::string target = Files().folder + "/saved.ini";
  for (auto _ : state) model.Save(target);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void SaveDataFile(benchmark::State& state) {
  Save(state, Files().newerData, SizeOf(Files().newerData));
}

void SaveTextTable(benchmark::State& state) {
  Save(state, Files().textBig5, SizeOf(Files().textBig5));
}

// Every fourth number column names an entity, cycling through four named category slots;
// the General slot exercises its rule for large values.
int32_t CategoryOf(int32_t column) {
  static const int32_t kSlots[] = {1, 4, 17, 24};
  // 0 stands for a cell without a category. Column 2 gives slot 1, column 6 slot 4, column 10 slot
  // 17, column 14 slot 24, and column 18 starts again at slot 1.
  if (column < 2 || synthetic::IsTextColumn(column) || column % 4 != 2) return 0;
  return kSlots[(column / 4) % 4];
}

// A list view asks for every visible cell at every repaint; here every cell of the file once.
void CellTextEveryCell(benchmark::State& state) {
  const benchsupport::GameFiles& files = Files();
  newer::SAppState app;
  newer::SIniData texts(&app);
  texts.LoadTextTable(files.textBig5, 1);
  // Set before any cell is asked for, since names are looked up through this table. The table is
  // declared before data and so outlives it.
  app.m_pTermText = &texts;
  newer::SIniData data(&app);
  data.Load(files.newerData);
  // The keys are built ahead of the loop so that assembling strings is not counted as cell work.
  std::vector<std::string> keys;
  for (int32_t column = 0; column < kColumns; ++column)
    keys.push_back(synthetic::ColumnKey(column));
  const int32_t rows = data.recordRows.GetCount();
  size_t bytes = 0;
  for (auto _ : state) {
    // The summed sizes, handed to DoNotOptimize afterwards, keep the calls from being optimised
    // away.
    for (int32_t row = 0; row < rows; ++row)
      for (int32_t column = 0; column < kColumns; ++column)
        bytes += data.CellText(row, keys[column], CategoryOf(column), column).size();
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * rows * kColumns);
}

// One screen of 40 rows repainted: category cells through the text table, the other cells
// converted for display as the view does for a Big5 file.
void CellTextRepaint(benchmark::State& state) {
  const benchsupport::GameFiles& files = Files();
  newer::SAppState app;
  newer::SIniData texts(&app);
  texts.LoadTextTable(files.textBig5, 1);
  app.m_pTermText = &texts;
  newer::SIniData data(&app);
  data.Load(files.newerData);
  std::vector<std::string> keys;
  for (int32_t column = 0; column < kColumns; ++column)
    keys.push_back(synthetic::ColumnKey(column));
  constexpr int32_t kVisibleRows = 40;
  // Starts at the middle record, away from both ends of the file; the 40 rows fit when there are
  // at least 79 records.
  const int32_t firstRow = data.recordRows.GetCount() / 2;
  size_t bytes = 0;
  for (auto _ : state) {
    for (int32_t row = firstRow; row < firstRow + kVisibleRows; ++row) {
      for (int32_t column = 0; column < kColumns; ++column) {
        const int32_t category = CategoryOf(column);
        const std::string& cell = data.CellText(row, keys[column], category, column);
        // Category cells are counted as they come, while the others also pay for the conversion to
        // display text.
        bytes += category ? cell.size() : data.ToDisplayText(cell, data.language).size();
      }
    }
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kVisibleRows * kColumns);
}

// A whole text table converted in place; each run starts from a freshly read copy.
void ConvertTextTable(benchmark::State& state, const std::string& path, bool toSimplified) {
  for (auto _ : state) {
    // The conversion changes the table itself, so a second round on the same table would find its
    // work already done. Loading a new one and freeing the old one are kept out of the timing.
    state.PauseTiming();
    auto table = std::make_unique<newer::SIniData>();
    table->LoadTextTable(path, 1);
    state.ResumeTiming();
    if (toSimplified)
      table->ConvertToSimplified();
    else
      table->ConvertToTraditional();
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Files().textCount);
}

void ConvertToSimplified(benchmark::State& state) {
  ConvertTextTable(state, Files().textBig5, true);
}

void ConvertToTraditional(benchmark::State& state) {
  ConvertTextTable(state, Files().textGbk, false);
}

// A column header click: the display rows sorted by a number column, each way in turn.
void SortRows(benchmark::State& state) {
  newer::SIniData data;
  data.Load(Files().newerData);
  const std::string key = synthetic::ColumnKey(2);
  bool descending = false;
  for (auto _ : state) {
    // The direction flips each round, beginning with ascending, so no round repeats the order just
    // made.
    data.SortRows(key, 2, descending);
    descending = !descending;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * data.recordRows.GetCount());
}

// Every cell of the data file as the view shows it, in UTF-16 as the find bar meets it: names
// through the text table, and every text converted from Big5 to Simplified. Kept in one buffer.
struct ShownCells {
  std::u16string units;
  // Cell i runs from starts[i] to starts[i + 1], so there is one entry more than there are cells.
  // Two equal neighbours mean an empty cell.
  std::vector<size_t> starts;  // one per cell, row by row, and the end
  int32_t rows = 0;

  // The index is row * kColumns + column. The view points into units and holds only until that
  // string changes.
  std::u16string_view Cell(size_t index) const {
    return std::u16string_view(units).substr(starts[index], starts[index + 1] - starts[index]);
  }
};

void AppendUtf16(std::u16string& to, std::u32string_view text) {
  for (const char32_t c : text) {
    if (c < 0x10000) {
      to.push_back(static_cast<char16_t>(c));
      continue;
    }
    // Characters above U+FFFF become a surrogate pair: the upper ten bits of the offset go into
    // the first unit, the lower ten into the second. U+20000 has offset 0x10000 and gives 0xD840,
    // 0xDC00.
    to.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    to.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  }
}

// Built on the first call and shared from then on; callers that need to change the cells must copy
// them.
const ShownCells& Shown() {
  static const ShownCells shown = [] {
    const benchsupport::GameFiles& files = Files();
    newer::SAppState app;
    newer::SIniData texts(&app);
    texts.LoadTextTable(files.textBig5, 1);
    app.m_pTermText = &texts;
    newer::SIniData data(&app);
    data.Load(files.newerData);
    std::vector<std::string> keys;
    for (int32_t column = 0; column < kColumns; ++column)
      keys.push_back(synthetic::ColumnKey(column));
    ShownCells cells;
    cells.rows = data.recordRows.GetCount();
    // Bounds how many separate strings exist at once: 10,000 rows of 40 columns make 400,000 texts
    // per conversion call.
    constexpr int32_t kRowsAtOnce = 10000;
    for (int32_t first = 0; first < cells.rows; first += kRowsAtOnce) {
      std::vector<std::string> stored;
      for (int32_t row = first; row < std::min(cells.rows, first + kRowsAtOnce); ++row)
        for (int32_t column = 0; column < kColumns; ++column)
          stored.push_back(data.CellText(row, keys[column], CategoryOf(column), column));
      // Collected only after stored is complete, because a growing vector moves its strings and
      // would leave these pointers dangling.
      std::vector<std::string*> pointers;
      for (std::string& text : stored) pointers.push_back(&text);
      platform::TraditionalBig5ToSimplifiedGbk(pointers);
      for (const std::string& text : stored) {
        cells.starts.push_back(cells.units.size());
        // The conversion has rewritten the strings in place as GBK, so they are decoded as GBK
        // although the files were Big5.
        AppendUtf16(cells.units, platform::Decode(platform::CodePage::Gbk, text));
      }
    }
    // The closing entry, without which the last cell would have no end.
    cells.starts.push_back(cells.units.size());
    return cells;
  }();
  return shown;
}

// The find bar's search from the first cell for a name that only the last record shows, typed
// in Traditional characters while the cell shows Simplified ones: every cell is looked at.
void FindNameInLastRecord(benchmark::State& state) {
  // A copy, since the name is about to be inserted and Shown's result is shared.
  ShownCells cells = Shown();
  // Column 1, the name, of the last record: with 3 records of 40 columns this is 2 * 40 + 1 = 81.
  const size_t target = static_cast<size_t>(cells.rows - 1) * kColumns + 1;
  const std::u16string name = u"诸葛孔明";
  cells.units.insert(cells.starts[target], name);
  // The insertion pushes all later text back by the four units of the name. starts[target] itself
  // stays, so the name becomes the beginning of that cell.
  for (size_t i = target + 1; i < cells.starts.size(); ++i) cells.starts[i] += name.size();
  const size_t count = cells.starts.size() - 1;
  for (auto _ : state) {
    // Folded inside the loop, because a real search also folds its query once.
    const std::u16string query = platform::FoldForFind(u"諸葛孔明");
    size_t found = 0;
    while (found < count &&
           platform::FindFolded(cells.Cell(found), query) == std::u16string_view::npos)
      ++found;
    // This catches an earlier match as well as a missing one; either would mean that fewer or more
    // cells were scanned than intended.
    if (found != target) state.SkipWithError("the name was not found in the last record");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}

// Initialising this constant runs the registrations at program start, before main asks for the
// list of benchmarks. The repaint is reported in microseconds, as it covers a single screen.
const bool registered = [] {
  benchmark::RegisterBenchmark("newer/Load/DataFile", LoadDataFile)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("newer/Save/DataFile", SaveDataFile)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("newer/LoadTextTable/Big5", LoadTextTable)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("newer/SaveTextTable/Big5", SaveTextTable)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("newer/CellText/EveryCell", CellTextEveryCell)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("newer/CellText/RepaintOneScreen", CellTextRepaint)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("newer/SortRows", SortRows)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("newer/Find/NameInLastRecord", FindNameInLastRecord)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("newer/ConvertToSimplified/Big5", ConvertToSimplified)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("newer/ConvertToTraditional/Gbk", ConvertToTraditional)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
