/*
 * Loads a data file of the older edition, gives its cells as the grid shows them, and checks and
 * stores edits. The constructor settles the edition flag, the columns and the text table, on which
 * the other methods rely. Reads of single cells go through ViewOf, which holds a copy of the last
 * record read; ShownRowViews instead fills whole blocks of rows with views, keeping its working
 * state in a scratch object so that threads need not share it. ShowsRowsAtOnce has to run before
 * such threads start, since it settles which lookup NameOf uses.
 */
#include "tools/gameini/OlderTable.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unordered_map>

#include "older/data/CategoryTable.h"
#include "older/data/ColumnCaptions.h"
#include "older/data/LineSyntax.h"
#include "older/data/TextConvert.h"
#include "older/data/ValueReadBack.h"
#include "platform/ChineseScript.h"
#include "platform/CodePage.h"
#include "platform/Decimal.h"
#include "platform/FileName.h"
#include "platform/PrivateProfile.h"
#include "tools/gameini/RunError.h"
#include "tools/gameini/ScratchSettings.h"

namespace gameini {
namespace {

// The grid shows value 0 of a category column as this name.
const std::string kNoneName = "无";

// Special-attack names run to id 199 of their category: higher values repeat the names from 101.
int64_t WrapSuperAttack(int64_t value) { return value > 100 ? value % 100 + 100 : value; }

void RequireReadable(const std::string& path) {
  // errno is read straight after the failed open, before another call can change it. Opening a
  // folder can succeed on POSIX systems, hence the separate test after it.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RunError(std::strerror(errno), path);
  if (std::filesystem::is_directory(path)) throw RunError("is a folder, not a file", path);
}

std::shared_ptr<older::SIniFile> ReadTextTable(const std::string& path) {
  RequireReadable(path);
  auto table = std::make_shared<older::SIniFile>();
  if (table->LoadTextTable(path) == 0) throw RunError("cannot be read as a text table", path);
  return table;
}

}  // namespace

std::shared_ptr<older::SIniFile> OlderTextTables::Get(const std::string& path) {
  // A remembered failure counts as an answer, so an unreadable table is tried once and the same
  // error is thrown again for each data file. One path is held at a time: asking for A, B and A
  // again reads A twice.
  if (path_ != path || (!table_ && !failure_)) {
    path_ = path;
    table_.reset();
    failure_ = nullptr;
    try {
      table_ = ReadTextTable(path);
    } catch (const RunError&) {
      // An exception of another type passes through with neither table_ nor failure_ set, so the
      // next call tries the file again.
      failure_ = std::current_exception();
    }
  }
  if (failure_) std::rethrow_exception(failure_);
  return table_;
}

bool OlderSimplifiedEdition(const std::string& settingsPath) {
  // The key is looked up by its GBK bytes, and a missing entry gives 0, which means the
  // Traditional edition.
  return platform::GetProfileInt(settingsPath, "OrvoEdit", platform::Utf8ToGbk("简体中文版"), 0) !=
         0;
}

OlderTable::OlderTable(const std::string& path, const GameSetup& setup, OlderTextTables* shared) {
  RequireReadable(path);
  simplified_ = OlderSimplifiedEdition(setup.settingsPath);
  // A file without a column description gets one inferred, written to the settings file: here
  // into a copy, so that reading a file never changes the user's settings.
  const std::string section = platform::FileNameOf(path);
  // The default of -1 tells a missing Count from a Count of 0, which still is a description.
  const bool described = platform::GetProfileInt(setup.settingsPath, section, "Count", -1) != -1;
  ScratchSettings scratch(described ? std::string() : setup.settingsPath);
  file_.settingsPath = described ? setup.settingsPath : scratch.Path();
  if (file_.Load(path) == 0)
    throw RunError(
        "cannot be read as a data file: a record has more key lines than the column description "
        "gives columns, or there is no description and the first sections do not show the columns",
        path);
  // A file with neither records nor texts passes this test and becomes a table with no rows.
  if (file_.records.GetCount() == 0 && file_.texts.GetCount() > 0)
    throw RunError("is a text table, not a data file", path);
  older::ReadColumnCaptions(file_);

  if (!setup.textTablePath.empty())
    textTable_ = shared ? shared->Get(setup.textTablePath) : ReadTextTable(setup.textTablePath);

  const older::SColumnSet& set = file_.columns;
  // The file's column count and the description's can differ. The smaller one bounds the reads
  // from the description's lists, and a negative count becomes 0: 12 in the file against 10
  // described gives 10 columns.
  const int32_t count = std::max(0, std::min(file_.columnCount, set.count));
  for (int32_t i = 0; i < count; ++i) {
    const size_t at = static_cast<size_t>(i);
    TableColumn column;
    column.caption = platform::GbkToUtf8(set.captions[at]);
    if (column.caption.empty())
      column.caption = std::string("#").append(platform::FormatInt(i + 1));
    column.category = set.categories[at];
    column.kind = set.kinds[at] == 0   ? ColumnKind::kInteger
                  : set.kinds[at] == 2 ? ColumnKind::kFloat
                                       : ColumnKind::kText;
    columns_.push_back(column);
  }
}

std::string OlderTable::Display(const std::string& stored) const {
  return DisplayedText(stored, simplified_);
}

std::string OlderTable::RecordId(int32_t row) {
  if (row < 0 || row >= file_.records.GetCount()) throw std::out_of_range("no such row");
  return Display(file_.records.Unprepared(row).name);
}

// Gives the keys and values of one record, copied only when another row was read last. The
// reference shows a different record after the next call for another row, so callers copy what
// they want to keep.
const OlderTable::RowView& OlderTable::ViewOf(int32_t row) {
  if (view_.row == row) return view_;
  // The copy counts as empty until it is complete; if an exception ends the work halfway, the next
  // call reads the record again instead of returning a mix of two.
  view_.row = -1;
  const older::SItem& record = file_.records.Unprepared(row);
  if (record.IsDeferred()) {
    // As making the record would fill its slots.
    const size_t slots = static_cast<size_t>(std::max(0, record.DeferredSlots()));
    view_.keys.resize(slots);
    view_.values.resize(slots);
    // The strings still hold the previous record's text, and a slot that no deferred line fills
    // would go on showing it unless cleared.
    for (size_t i = 0; i < slots; ++i) {
      view_.keys[i].clear();
      view_.values[i].clear();
    }
    older::ForEachDeferredSlot(record.DeferredLines(), slots,
                               [this](size_t at, const older::DataLineParts& parts) {
                                 view_.keys[at].assign(older::TrimOneBlank(parts.key));
                                 view_.values[at].assign(older::TrimOneBlank(parts.value));
                               });
  } else {
    view_.keys.resize(record.keys.size());
    view_.values.resize(record.values.size());
    for (size_t i = 0; i < record.keys.size(); ++i) view_.keys[i].assign(record.keys[i]);
    for (size_t i = 0; i < record.values.size(); ++i) view_.values[i].assign(record.values[i]);
  }
  view_.row = row;
  return view_;
}

bool OlderTable::HasCell(int32_t row, int32_t column) {
  if (row < 0 || row >= file_.records.GetCount()) throw std::out_of_range("no such row");
  const RowView& view = ViewOf(row);
  // The key decides whether a cell exists, so a key with an empty value is still a cell. A
  // negative column turns into a huge unsigned number and gives false.
  return static_cast<size_t>(column) < view.keys.size() &&
         !view.keys[static_cast<size_t>(column)].empty();
}

std::string OlderTable::Stored(int32_t row, int32_t column) {
  if (row < 0 || row >= file_.records.GetCount()) throw std::out_of_range("no such row");
  const RowView& view = ViewOf(row);
  // Records may have fewer slots than the table has columns; the slots they lack read as empty
  // text.
  if (static_cast<size_t>(column) >= view.values.size()) return {};
  return view.values[static_cast<size_t>(column)];
}

std::string OlderTable::Shown(int32_t row, int32_t column, bool names) {
  return ShownValue(Stored(row, column), column, names);
}

// Turns a stored value into grid text. With names wanted, a text table loaded and a category
// column, the value is a number counted from the category's startId and the sum is a text id; in
// other cases, or when no text has that id, the stored value itself is shown.
std::string OlderTable::ShownValue(const std::string& value, int32_t column, bool names) const {
  const int32_t category = columns_[static_cast<size_t>(column)].category;
  if (!names || !textTable_ || category <= older::kNoCategory || category >= older::kCategoryCount)
    return Display(value);
  int64_t number = platform::AtoI(value);
  // An empty value stays empty and does not become the name for 0.
  if (number == 0) return value.empty() ? std::string() : kNoneName;
  // A stored 250 wraps to 50 + 100 = 150 and 200 wraps to 100, while values up to 199 stay as they
  // are.
  if (category == older::kSuperAttackCategory) number = WrapSuperAttack(number);
  // The sum is made in 64 bits, so the range test can reject an id that a cast to 32 bits would
  // turn into some other text's id.
  const int64_t id = older::CategoryAt(category).startId + number;
  if (id < INT32_MIN || id > INT32_MAX || textTable_->FindText(static_cast<int32_t>(id)) < 0)
    return Display(value);
  return Display(textTable_->GetText(static_cast<int32_t>(id)));
}

// Takes the same steps as ShownValue, so it reports the values that are shown as bare numbers for
// want of a text. The value 0 has its fixed name and is not reported. `id` is set once a lookup is
// due, even when the result is false, and left alone by the earlier returns.
bool OlderTable::LacksName(int32_t row, int32_t column, int64_t& id) {
  const int32_t category = columns_[static_cast<size_t>(column)].category;
  if (!textTable_ || category <= older::kNoCategory || category >= older::kCategoryCount)
    return false;
  int64_t number = platform::AtoI(Stored(row, column));
  if (number == 0) return false;
  if (category == older::kSuperAttackCategory) number = WrapSuperAttack(number);
  id = older::CategoryAt(category).startId + number;
  return id < INT32_MIN || id > INT32_MAX || textTable_->FindText(static_cast<int32_t>(id)) < 0;
}

CellFit OlderTable::Fit(int32_t row, int32_t column, const std::string& utf8) {
  const TableColumn& info = columns_[static_cast<size_t>(column)];
  // Without a text table there are no names to match, so a category column is then checked by its
  // kind like the others.
  if (info.category > older::kNoCategory && info.category < older::kCategoryCount && textTable_) {
    return FitCategory(info.category, utf8, kNoneName);
  }
  const older::ValueFaults faults = older::DataValueFaults(utf8);
  CellFit fit = FitKind(info.kind, utf8, faults.lineBreak, faults.commentSign);
  // Numbers are finished here; the blank and script checks below concern text columns alone.
  if (!fit.fits || info.kind != ColumnKind::kText) return fit;
  if (faults.endBlank)
    return {false, {}, "a value cannot end in a blank (the file's reader drops it)"};
  // The cell's present bytes go into the conversion along with the new text, so the result depends
  // on the row as well as on the input.
  platform::StoredEdit edit = older::ToStoredEdit(Stored(row, column), fit.stored, simplified_);
  if (!edit.lost.empty())
    return {false, {}, Quoted(platform::GbkToUtf8(edit.lost.front())) + " has no Big5 form"};
  return {true, std::move(edit.stored), {}};
}

bool OlderTable::ConvertsForDisplay() const { return !simplified_; }

// The result tells which form `text` is in: true for finished display text from ShownValue, false
// for stored bytes. A negative column asks for the record's name.
bool OlderTable::BulkCell(int32_t row, int32_t column, bool names, std::string& text) {
  if (column < 0) {
    text = file_.records.Unprepared(row).name;
    return false;
  }
  // The column must lie within the record's slots; unlike Stored, this path has no answer for a
  // shorter record.
  const std::string& value = ViewOf(row).values[static_cast<size_t>(column)];
  const int32_t category = columns_[static_cast<size_t>(column)].category;
  if (!names || !textTable_ || category <= older::kNoCategory ||
      category >= older::kCategoryCount) {
    text = value;
    return false;
  }
  text = ShownValue(value, column, true);
  return true;
}

namespace {

// What one thread's ShownRowViews calls keep: the converter and the texts it converted, the texts
// left to the platform's conversions, and the category names shown so far, by text id.
struct OlderRowScratch : GameTable::RowScratch {
  explicit OlderRowScratch(bool simplified) : converter(simplified) {}

  // Offsets are kept instead of views because `converted` may move its characters each time it
  // grows.
  struct Converted {
    size_t cell, offset, length;
  };
  DisplayConverter converter;
  std::string converted;
  std::vector<Converted> convertedCells;
  std::vector<std::string> left;
  std::vector<size_t> leftCells;
  // Kept from one call to the next, unlike the other members, so an id met in an earlier block of
  // rows is not looked up again.
  std::unordered_map<int64_t, OlderTable::ShownName> names;
};

}  // namespace

std::unique_ptr<GameTable::RowScratch> OlderTable::NewRowScratch() {
  return std::make_unique<OlderRowScratch>(simplified_);
}

bool OlderTable::ShowsRowsAtOnce(bool names) {
  // Without names no text is looked up, so the order of the table's ids does not matter.
  if (!names || !textTable_) return true;
  // Where ids do not ascend, a lookup's result may depend on the lookups before it.
  if (idsAscend_ < 0) {
    const older::SObList<older::SString>& texts = textTable_->texts;
    // Equal neighbours also end the test: ids 5, 7, 7 do not count as ascending. The answer is
    // kept in a plain member, so the first call belongs before the threads that read it.
    idsAscend_ = 1;
    for (int32_t i = 1; i < texts.GetCount() && idsAscend_; ++i)
      if (texts.IdAt(i) <= texts.IdAt(i - 1)) idsAscend_ = 0;
  }
  return idsAscend_ == 1;
}

int32_t OlderTable::FindAscendingId(int32_t id) const {
  const older::SObList<older::SString>& texts = textTable_->texts;
  if (texts.GetCount() == 0) return -1;
  // Ids are distinct and ascending, so the text with `id` lies no further from the first text than
  // `id` from the first id: in a table without gaps, exactly that far.
  const int64_t distance = int64_t{id} - texts.IdAt(0);
  if (distance < 0) return -1;
  int32_t low = 0;
  // The distance is at least 0 and the table is not empty, so `high` is at least 1 and `high - 1`
  // is a valid position. With ids 100, 101, 102, 103 and 103 wanted, `high` is 4 and position 3
  // matches at once.
  int32_t high = static_cast<int32_t>(std::min<int64_t>(texts.GetCount(), distance + 1));
  if (texts.IdAt(high - 1) == id) return high - 1;
  // Gaps need the search, which ends at the first id not below the wanted one. For 103 in 100,
  // 102, 103, 107, `high` starts at 4 and drops to 2, `low` rises to 2, and position 2 is the
  // answer.
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (texts.IdAt(middle) < id) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // `low` can end one past the last text when all ids are smaller, so the bound is tested before
  // the id.
  return low < texts.GetCount() && texts.IdAt(low) == id ? low : -1;
}

OlderTable::ShownName OlderTable::NameOf(int64_t id, DisplayConverter& converter) {
  ShownName name;
  if (id < INT32_MIN || id > INT32_MAX) return name;
  const int32_t key = static_cast<int32_t>(id);
  std::string_view text;
  if (idsAscend_ == 1) {
    const int32_t position = FindAscendingId(key);
    if (position < 0) return name;
    text = textTable_->texts.TextAt(position);
  } else {
    // The same lookups as Shown makes, one after another.
    if (textTable_->FindText(key) < 0) return name;
    text = textTable_->GetText(key);
  }
  name.found = true;
  // Display replaces whatever is in `shown` when the converter cannot handle the text. The name
  // still counts as found, even if its text is empty.
  if (!converter.Append(text, name.shown)) name.shown = Display(std::string(text));
  return name;
}

// Fills `cells` row by row, the record's name first and then one cell per column. With 3 columns a
// row is 4 cells wide, so column 1 of row 2 of the block is cell 2 * 4 + 1 + 1 = 10. The views
// point into the records, the scratch object or kNoneName, so they last until the scratch is used
// again or the records change.
void OlderTable::ShownRowViews(int32_t first, int32_t count, bool names, RowScratch& base,
                               std::vector<std::string_view>& cells) {
  OlderRowScratch& scratch = static_cast<OlderRowScratch&>(base);
  const size_t columns = columns_.size();
  const size_t width = columns + 1;
  cells.assign(static_cast<size_t>(count) * width, std::string_view());
  scratch.converted.clear();
  scratch.convertedCells.clear();
  scratch.left.clear();
  scratch.leftCells.clear();

  // ASCII shows as it is stored; the rest through the converter, else the platform's conversions.
  const auto show = [&](std::string_view stored, size_t cell) {
    if (platform::IsAscii(stored)) {
      cells[cell] = stored;
      return;
    }
    // The offset is taken afresh before each text, so anything a failed conversion may have
    // appended belongs to no cell.
    const size_t offset = scratch.converted.size();
    if (scratch.converter.Append(stored, scratch.converted)) {
      scratch.convertedCells.push_back({cell, offset, scratch.converted.size() - offset});
      return;
    }
    scratch.left.emplace_back(stored);
    scratch.leftCells.push_back(cell);
  };
  // As ShownValue; names repeat down a column, so each id is looked up and converted once.
  const auto showValue = [&](size_t column, std::string_view value, size_t cell) {
    const int32_t category = columns_[column].category;
    if (!names || !textTable_ || category <= older::kNoCategory ||
        category >= older::kCategoryCount) {
      show(value, cell);
      return;
    }
    int64_t number = platform::AtoI(value);
    if (number == 0) {
      cells[cell] = value.empty() ? std::string_view() : std::string_view(kNoneName);
      return;
    }
    if (category == older::kSuperAttackCategory) number = WrapSuperAttack(number);
    const int64_t id = older::CategoryAt(category).startId + number;
    // A new id gets an entry even when NameOf finds nothing, which spares searching for it again.
    // An unordered_map does not move its elements as it grows, so views of the names stay valid
    // while more are added.
    auto [name, added] = scratch.names.try_emplace(id);
    if (added) name->second = NameOf(id, scratch.converter);
    if (name->second.found) {
      cells[cell] = name->second.shown;
    } else {
      show(value, cell);
    }
  };

  for (int32_t r = 0; r < count; ++r) {
    const older::SItem& record = file_.records.Unprepared(first + r);
    const size_t row = static_cast<size_t>(r) * width;
    show(record.name, row);
    if (record.IsDeferred()) {
      const size_t slots =
          std::min(columns, static_cast<size_t>(std::max(0, record.DeferredSlots())));
      older::ForEachDeferredKeyValue(record.DeferredLines(), slots,
                                     [&](size_t at, std::string_view key, std::string_view value) {
                                       // A slot without a key keeps the empty view it was given at
                                       // the start, in line with HasCell.
                                       if (!key.empty()) showValue(at, value, row + 1 + at);
                                     });
    } else {
      // Slots beyond the described columns have no cell in the row; writing them would run into
      // the next row's cells.
      const size_t slots = std::min({columns, record.keys.size(), record.values.size()});
      for (size_t at = 0; at < slots; ++at)
        if (!record.keys[at].empty()) showValue(at, record.values[at], row + 1 + at);
    }
  }

  // Texts the converter refused are handled together, in one call for the whole block. In the
  // Simplified edition they are GBK already and need only the step to UTF-8.
  if (!scratch.left.empty()) {
    if (!simplified_) {
      std::vector<std::string*> texts;
      texts.reserve(scratch.left.size());
      for (std::string& text : scratch.left) texts.push_back(&text);
      platform::TraditionalBig5ToSimplifiedGbk(texts);
    }
    for (size_t i = 0; i < scratch.left.size(); ++i) {
      scratch.left[i] = platform::GbkToUtf8(scratch.left[i]);
      // `left` no longer grows at this point, so a view of its string stays valid, short strings
      // included.
      cells[scratch.leftCells[i]] = scratch.left[i];
    }
  }
  // Views of the converted texts are made last, when `converted` has reached its final size and
  // will not move again.
  for (const OlderRowScratch::Converted& text : scratch.convertedCells)
    cells[text.cell] = std::string_view(scratch.converted).substr(text.offset, text.length);
}

// Puts bytes already in the file's encoding, such as those Fit returns, into a cell in memory;
// Save writes the file. A column beyond the record's slots changes nothing.
void OlderTable::Store(int32_t row, int32_t column, const std::string& bytes) {
  older::SItem& record = *file_.records.GetAt(row);
  // Drops the copy of this row, since ViewOf would otherwise go on returning the old value.
  if (view_.row == row) view_.row = -1;
  if (static_cast<size_t>(column) < record.values.size())
    record.values[static_cast<size_t>(column)] = bytes;
}

void OlderTable::Save() { file_.Save(); }

// Lists each category's names with the values that stand for them, the reverse of ShownValue. It
// needs a text table. As a multimap, `names` keeps several values that share one name.
void OlderTable::CollectNames(std::multimap<std::pair<int32_t, std::string>, int32_t>& names) {
  const int32_t count = textTable_->texts.GetCount();
  for (int32_t category = older::kNoCategory + 1; category < older::kCategoryCount; ++category) {
    const older::Category& range = older::CategoryAt(category);
    for (int32_t i = 0; i < count; ++i) {
      const older::SString& entry = *textTable_->texts.GetAt(i);
      // Both bounds are exclusive. With startId 1000 and endId 1200, texts 1001 to 1199 give the
      // values 1 to 199; startId itself would be value 0, which has its own fixed name.
      if (entry.id <= range.startId || entry.id >= range.endId) continue;
      names.emplace(std::make_pair(category, Display(entry.text)), entry.id - range.startId);
    }
  }
}

}  // namespace gameini
