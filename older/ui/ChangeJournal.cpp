/*
 * Converts edit steps into journal records and folds a list of such records back into a single
 * undoable step. The step classes build a record each time they are applied, in either direction,
 * so an undo is a record of its own with the two sides swapped. Replay reads the records in order,
 * reduces them to the first and last state of each cell or text id, and compares the last with
 * what is loaded now. Whatever still differs is pushed on the matching history.
 */
#include "older/ui/ChangeJournal.h"

#include <QUndoStack>
#include <map>
#include <optional>
#include <utility>

#include "older/ui/COrvoINIApp.h"
#include "older/ui/TableModel.h"
#include "platform/RecoveryJournal.h"

namespace orvoini {
namespace {

// The kind leads each record and replay skips records of another kind, so changing these numbers
// would make journals already on disk replay as nothing.
constexpr int64_t kCells = 1;
constexpr int64_t kTexts = 2;

}  // namespace

QString JournalProgram() { return QStringLiteral("orvoini"); }

// Each change is written as row, column, bytes left behind, bytes now stored. ReplayCells reads
// the fields in this order, so both must change together.
std::string CellsRecord(const std::vector<CellChange>& changes, bool after) {
  platform::RecordWriter record;
  record.PutNumber(kCells);
  for (const CellChange& change : changes) {
    record.PutNumber(change.row);
    record.PutNumber(change.column);
    record.PutBytes(after ? change.before : change.after);
    record.PutBytes(after ? change.after : change.before);
  }
  return std::move(record.Bytes());
}

// The flags tell an absent entry from an empty text. A step that adds id 7 with "abc" is written
// as 7, 0, "", 1, "abc", and its undo as 7, 1, "abc", 0, "".
std::string TextsRecord(const std::vector<TextChange>& changes, bool after) {
  platform::RecordWriter record;
  record.PutNumber(kTexts);
  for (const TextChange& change : changes) {
    const bool existed = after ? change.existed : change.remains;
    const bool remains = after ? change.remains : change.existed;
    record.PutNumber(change.id);
    record.PutNumber(existed ? 1 : 0);
    record.PutBytes(existed ? (after ? change.before : change.after) : std::string());
    record.PutNumber(remains ? 1 : 0);
    record.PutBytes(remains ? (after ? change.after : change.before) : std::string());
  }
  return std::move(record.Bytes());
}

// For one cell, records 1 to 2 and 2 to 3 fold into 1 to 3; if the file now holds 5, the step
// pushed goes from 5 to 3, and undoing it gives back 5. Records 1 to 2 and 2 to 1 fold into no
// change.
bool ReplayCells(TableModel& model, const std::vector<std::string>& records) {
  // Each cell's bytes before its first change and after its last: a cell the edits left as it
  // was keeps what the file holds now, even when another program changed it. The map keeps the
  // cells in file order.
  std::map<std::pair<int, int>, std::pair<std::string, std::string>> cells;
  for (const std::string& bytes : records) {
    platform::RecordReader record(bytes);
    int64_t kind = 0, row = 0, column = 0;
    if (!record.GetNumber(kind) || kind != kCells) continue;
    std::string from, to;
    while (record.GetNumber(row) && record.GetNumber(column) && record.GetBytes(from) &&
           record.GetBytes(to)) {
      // try_emplace keeps an entry that is already there, so the first record's old bytes stay
      // while the line below replaces the new bytes every time.
      const auto [cell, first] =
          cells.try_emplace({static_cast<int>(row), static_cast<int>(column)}, from, to);
      cell->second.second = std::move(to);
    }
  }
  std::vector<CellChange> changes;
  for (auto& [cell, value] : cells) {
    if (value.first == value.second) continue;
    // No value means the model has no such cell, and the change is dropped.
    const std::optional<std::string> before = model.StoredBytes(cell.first, cell.second);
    if (before && *before != value.second)
      changes.push_back({cell.first, cell.second, *before, std::move(value.second)});
  }
  if (changes.empty()) return false;
  // push() runs the step's redo at once, which stores the bytes and also journals them again when
  // the model has a journal.
  model.History()->push(
      new CellEditStep(model, std::move(changes), QStringLiteral("恢复未保存的修改")));
  return true;
}

bool ReplayTexts(COrvoINIApp& app, const std::vector<std::string>& records) {
  using Text = std::optional<std::string>;
  // As for cells: each id's text before its first change and after its last.
  std::map<int32_t, std::pair<Text, Text>> texts;
  for (const std::string& bytes : records) {
    platform::RecordReader record(bytes);
    int64_t kind = 0, id = 0, existed = 0, remains = 0;
    if (!record.GetNumber(kind) || kind != kTexts) continue;
    std::string from, to;
    while (record.GetNumber(id) && record.GetNumber(existed) && record.GetBytes(from) &&
           record.GetNumber(remains) && record.GetBytes(to)) {
      // All five fields have been read by now, so skipping an id that does not fit 32 bits leaves
      // the reader at the next change.
      if (id < INT32_MIN || id > INT32_MAX) continue;
      const Text before = existed != 0 ? Text(std::move(from)) : std::nullopt;
      const Text after = remains != 0 ? Text(std::move(to)) : std::nullopt;
      const auto [entry, first] = texts.try_emplace(static_cast<int32_t>(id), before, after);
      entry->second.second = after;
    }
  }
  older::SIniFile& table = app.TextTable();
  std::vector<TextChange> changes;
  for (auto& [id, change] : texts) {
    if (change.first == change.second) continue;
    const Text& text = change.second;
    const bool existed = table.FindText(id) >= 0;
    const std::string before = existed ? table.GetText(id) : std::string();
    // Nothing to do when the table is already in the final state: the entry is absent on both
    // sides, or present with the same text.
    if (existed == text.has_value() && (!existed || before == *text)) continue;
    TextChange step{id, existed, before, text.value_or(std::string())};
    // The initialiser above leaves this at its default of true, which would turn a recovered
    // removal into storing an empty text.
    step.remains = text.has_value();
    changes.push_back(std::move(step));
  }
  if (changes.empty()) return false;
  app.TextHistory().push(new TextEditStep(table, std::move(changes),
                                          QStringLiteral("恢复未保存的修改"), app.TextJournal()));
  return true;
}

}  // namespace orvoini
