/*
 * Presents a data file of the newer edition as a GameTable, on top of the edition's own model. The
 * constructor fills the application state, attaches the text table if one is named, loads the file
 * and then builds the columns, which depend on both state and data. Stored bytes leave through
 * Display or the model's CellText; typed values pass through Fit, whose result is what Store
 * expects. `columns_` and `viewColumns_` run in parallel, so one column index serves both.
 */
#include "tools/gameini/NewerTable.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "newer/data/StoredEdit.h"
#include "newer/data/ValueReadBack.h"
#include "platform/CodePage.h"
#include "platform/Decimal.h"
#include "tools/gameini/RunError.h"

namespace gameini {
namespace {

// Opening the file gives the system's own reason for a failure, read from errno before another
// call can change it. Opening a folder can succeed on some systems, so that is tested separately.
void RequireReadable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RunError(std::strerror(errno), path);
  if (std::filesystem::is_directory(path)) throw RunError("is a folder, not a file", path);
}

// The text table with the application state it was read under, which it keeps pointing to.
struct TextTableOfGame {
  newer::SAppState app;
  // Declared after `app` because members are built in order and this one takes its address.
  newer::SIniData table{&app};
};

std::shared_ptr<newer::SIniData> ReadTextTable(const std::string& path,
                                               const std::string& settingsPath) {
  RequireReadable(path);
  auto game = std::make_shared<TextTableOfGame>();
  game->app.m_strIniPath = settingsPath;
  if (game->table.LoadTextTable(path, 1) == 0)
    throw RunError("cannot be read as a text table", path);
  game->table.ResetRows();
  // The pointer leads to the table but shares ownership of the whole struct, so the state lives as
  // long as anyone holds the table.
  return std::shared_ptr<newer::SIniData>(game, &game->table);
}

}  // namespace

// Keeps the last text table, keyed by both paths, so that many data files can share one reading. A
// failure is kept too: later calls with the same paths throw the same error without reading the
// file again.
std::shared_ptr<newer::SIniData> NewerTextTables::Get(const std::string& path,
                                                      const std::string& settingsPath) {
  // The last condition makes the first call read. It also reads again after an exception other
  // than RunError, which leaves neither a table nor a failure.
  if (path_ != path || settingsPath_ != settingsPath || (!table_ && !failure_)) {
    path_ = path;
    settingsPath_ = settingsPath;
    table_.reset();
    failure_ = nullptr;
    try {
      table_ = ReadTextTable(path, settingsPath);
    } catch (const RunError&) {
      failure_ = std::current_exception();
    }
  }
  if (failure_) std::rethrow_exception(failure_);
  // Each file looks names up as in a table of its own, from the same start.
  table_->searchHint = 0;
  return table_;
}

NewerTable::NewerTable(const std::string& path, const GameSetup& setup, NewerTextTables* shared) {
  app_.m_strIniPath = setup.settingsPath;
  if (!setup.textTablePath.empty()) {
    textTable_ = shared ? shared->Get(setup.textTablePath, setup.settingsPath)
                        : ReadTextTable(setup.textTablePath, setup.settingsPath);
    // The state holds a plain pointer; `textTable_` keeps the table alive behind it.
    app_.m_pTermText = textTable_.get();
    app_.m_strTermTextPath = setup.textTablePath;
  }
  RequireReadable(path);
  data_ = std::make_unique<newer::SIniData>(&app_);
  if (data_->Load(path) == 0) throw RunError("cannot be read", path);
  if (data_->kind != newer::SIniData::kDataFile)
    throw RunError("is a text table, not a data file", path);
  viewColumns_ = newer::BuildColumns(app_, *data_);
  for (const newer::SViewColumn& view : viewColumns_) {
    TableColumn column;
    column.caption = platform::GbkToUtf8(view.caption);
    // A column without a caption shows its key, so that the header and messages can still name it.
    if (column.caption.empty()) column.caption = platform::GbkToUtf8(view.key);
    column.category = view.category;
    columns_.push_back(column);
  }
}

// A key without a column is given back as itself, in UTF-8.
std::string NewerTable::CaptionOfKey(const std::string& key) const {
  for (size_t i = 0; i < viewColumns_.size(); ++i) {
    if (viewColumns_[i].key == key) return columns_[i].caption;
  }
  return platform::GbkToUtf8(key);
}

NewerTable::~NewerTable() = default;

// A language other than 0 means stored text must first be converted to display form, which is GBK;
// otherwise it is GBK already.
std::string NewerTable::Display(const std::string& stored) {
  return platform::GbkToUtf8(data_->language != 0 ? data_->ToDisplayText(stored, 1) : stored);
}

std::string NewerTable::RecordId(int32_t row) {
  return Display(data_->recordRows.ItemAt(row)->name);
}

const newer::SText* NewerTable::Entry(int32_t row, int32_t column) {
  return data_->recordRows.ItemAt(row)->FindEntry(viewColumns_[static_cast<size_t>(column)].key,
                                                  column);
}

bool NewerTable::HasCell(int32_t row, int32_t column) { return Entry(row, column) != nullptr; }

std::string NewerTable::Stored(int32_t row, int32_t column) {
  const newer::SText* entry = Entry(row, column);
  // An absent cell and an empty value look alike here; HasCell tells them apart.
  return entry ? entry->value : std::string();
}

std::string NewerTable::Shown(int32_t row, int32_t column, bool names) {
  const newer::SViewColumn& view = viewColumns_[static_cast<size_t>(column)];
  const std::string stored = Stored(row, column);
  newer::SIniData* names_table = app_.m_pTermText;
  if (!names || view.category <= 0 || view.category >= newer::SAppState::kCategorySlots ||
      names_table == nullptr)
    return Display(stored);
  // A category's numbers count from its base: with base 2000, the value 15 is text 2015. The sum
  // is made in 64 bits because it may not fit in 32.
  const int64_t id = int64_t{app_.m_nCategoryBase[view.category]} + platform::AtoI(stored);
  // An id without a text is shown as its stored number. Zero is not looked up here but left to the
  // model.
  if (platform::AtoI(stored) != 0 && id >= INT32_MIN && id <= INT32_MAX &&
      names_table->FindText(static_cast<int32_t>(id)) < 0)
    return Display(stored);
  // The model's own lookup, as the view shows it: already in display form.
  return platform::GbkToUtf8(data_->CellText(row, view.key, view.category, column));
}

bool NewerTable::LacksName(int32_t row, int32_t column, int64_t& id) {
  const int32_t category = viewColumns_[static_cast<size_t>(column)].category;
  if (app_.m_pTermText == nullptr || category <= 0 || category >= newer::SAppState::kCategorySlots)
    return false;
  const int32_t number = platform::AtoI(Stored(row, column));
  if (number == 0) return false;
  // Large general numbers are shown as numbers, not looked up.
  if (category == newer::SAppState::kGeneralCategory &&
      number >= newer::SAppState::kFirstUnnamedGeneral)
    return false;
  id = int64_t{app_.m_nCategoryBase[category]} + number;
  // The range is tested first, so that the cast cannot turn a large id into another one that
  // happens to exist. `id` is already set by then, even when the name is found.
  return id < INT32_MIN || id > INT32_MAX ||
         app_.m_pTermText->FindText(static_cast<int32_t>(id)) < 0;
}

CellFit NewerTable::Fit(int32_t row, int32_t column, const std::string& utf8) {
  const TableColumn& info = columns_[static_cast<size_t>(column)];
  // The empty last argument means that no name stands for 0 here; 0 must be typed as a number.
  if (info.category > 0 && app_.m_pTermText != nullptr) return FitCategory(info.category, utf8, {});
  const newer::ValueFaults faults = newer::DataValueFaults(utf8);
  if (faults.blank)
    return {false, {}, "a value of this edition cannot hold a blank (the file's reader drops it)"};
  // The check is made as text whatever the column holds, so this edition refuses no value for not
  // being a number. The result is GBK, which is also the stored form when the language is 0.
  CellFit fit = FitKind(ColumnKind::kText, utf8, faults.lineBreak, faults.commentSign);
  if (!fit.fits || data_->language == 0) return fit;
  // The edit is made against the cell's present bytes. Characters that cannot be stored come back
  // in `lost`, and the first one is named in the message.
  platform::StoredEdit edit = newer::ToStoredEdit(Stored(row, column), fit.stored);
  if (!edit.lost.empty())
    return {false, {}, Quoted(platform::GbkToUtf8(edit.lost.front())) + " has no Big5 form"};
  return {true, std::move(edit.stored), {}};
}

bool NewerTable::ConvertsForDisplay() const { return data_->language != 0; }

// Names come from the model in display form, so those cells are final, as is the number Shown
// falls back to. Other cells and record ids go back as stored bytes, which ShownRows converts
// together.
bool NewerTable::BulkCell(int32_t row, int32_t column, bool names, std::string& text) {
  if (column < 0) {
    text = data_->recordRows.ItemAt(row)->name;
    return false;
  }
  const newer::SViewColumn& view = viewColumns_[static_cast<size_t>(column)];
  if (names && view.category > 0 && app_.m_pTermText != nullptr) {
    text = Shown(row, column, true);
    return true;
  }
  const newer::SText* entry = Entry(row, column);
  text = entry ? entry->value : std::string();
  return false;
}

// Nothing is checked here: `bytes` must already be in the file's own encoding, as Fit returns
// them.
void NewerTable::Store(int32_t row, int32_t column, const std::string& bytes) {
  data_->SetCell(row, viewColumns_[static_cast<size_t>(column)].key, bytes, column);
}

void NewerTable::Save() { data_->Save(); }

// Reverses the lookup in Shown, taking the base from each text's id. It needs a text table, which
// holds because Fit calls FitCategory only when there is one.
void NewerTable::CollectNames(std::multimap<std::pair<int32_t, std::string>, int32_t>& names) {
  newer::SIniData& table = *app_.m_pTermText;
  for (newer::SText* entry : table.textRows.Items()) {
    const std::string name = platform::GbkToUtf8(
        table.language != 0 ? table.ToDisplayText(entry->value, 1) : entry->value);
    // Each category is tried, since nothing here keeps their ranges apart and a text may serve
    // several.
    for (int32_t category = 1; category < newer::SAppState::kCategorySlots; ++category) {
      const int64_t value = int64_t{entry->id} - app_.m_nCategoryBase[category];
      // With base 2000 and size 100, text 2015 gives the value 15, while 2000 and 2100 fall
      // outside. Zero is left out, so it never gets a name from the table.
      if (value <= 0 || value >= app_.m_nCategorySize[category]) continue;
      // The same limit as in LacksName: from here on numbers are not looked up, so they must not
      // be offered by name either.
      if (category == newer::SAppState::kGeneralCategory &&
          value >= newer::SAppState::kFirstUnnamedGeneral)
        continue;
      names.emplace(std::make_pair(category, name), static_cast<int32_t>(value));
    }
  }
}

}  // namespace gameini
