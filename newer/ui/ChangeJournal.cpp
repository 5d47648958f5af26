/*
 * Writes each step on a document's model to a recovery journal and can put such a journal back
 * onto the model as one undoable step. BeforeChange numbers the records or entries as they stand
 * before the first change, and those numbers stay fixed until SetDocument clears them, even when
 * the model is sorted. Changed turns a command into one journal record by looking up these places
 * with PlaceOf; Replay goes the other way with EntryAt. StartJournal has to give the document its
 * journal before OfferRecovery can replay anything.
 */
#include "newer/ui/ChangeJournal.h"

#include <QUndoStack>
#include <map>
#include <memory>
#include <tuple>

#include "common/GbkText.h"
#include "newer/data/SIniData.h"
#include "newer/ui/CPelkIniDoc.h"
#include "platform/RecoveryJournal.h"

namespace pelkini {
namespace {

// Each part of a journal record starts with one of these numbers, and Replay reads them back from
// disk, so a changed number would make an existing journal misread.
constexpr int64_t kEntry = 1;
constexpr int64_t kField = 2;
constexpr int64_t kOrder = 3;

// GetText reads the same four parts in the same order; the two have to change together.
void PutText(platform::RecordWriter& record, const newer::SText& text) {
  record.PutNumber(text.id);
  record.PutBytes(text.key);
  record.PutBytes(text.value);
  record.PutBytes(text.comment);
}

bool GetText(platform::RecordReader& record, newer::SText& text) {
  int64_t id = 0;
  if (!record.GetNumber(id) || !record.GetBytes(text.key) || !record.GetBytes(text.value) ||
      !record.GetBytes(text.comment))
    return false;
  text.id = static_cast<int32_t>(id);
  return true;
}

bool SameText(const newer::SText& a, const newer::SText& b) {
  return a.id == b.id && a.key == b.key && a.value == b.value && a.comment == b.comment;
}

// The numbers match those Changed writes for a field. Any other number, as from a damaged record,
// gives null and Replay skips the change.
std::string* FieldOf(newer::SText& text, int64_t field) {
  switch (field) {
    case 0:
      return &text.key;
    case 1:
      return &text.value;
    case 2:
      return &text.comment;
    default:
      return nullptr;
  }
}

}  // namespace

// The model is held by reference and has to outlive the journal.
ChangeJournal::ChangeJournal(newer::SIniData& data) : m_data(data), m_journal(Program()) {}

ChangeJournal::~ChangeJournal() = default;

QString ChangeJournal::Program() { return QStringLiteral("pelkini"); }

void ChangeJournal::SetDocument(const std::string& path,
                                const std::optional<platform::FileStamp>& stamp) {
  m_journal.SetDocument(path, stamp);
  // The kept places are pointers into the model, so they are dropped here and taken afresh by the
  // next BeforeChange.
  m_bPlaced = false;
  m_placed = {};
  m_order.clear();
}

void ChangeJournal::BeforeChange() {
  // Later steps must not renumber: the journal's places refer to the file as it is on disk, not to
  // the order after a sort.
  if (m_bPlaced) return;
  m_placed = FileOrderOf(m_data);
  if (m_data.kind == newer::SIniData::kDataFile) {
    for (size_t i = 0; i < m_placed.sections.size(); ++i)
      m_order.emplace(m_placed.sections[i], static_cast<int64_t>(i));
  } else {
    for (size_t i = 0; i < m_placed.entries.size(); ++i)
      m_order.emplace(m_placed.entries[i], static_cast<int64_t>(i));
  }
  m_bPlaced = true;
}

// Gives the place as numbered by BeforeChange, with entry -1 when it is not found. A text table
// has no records, so its entries are looked up directly and carry section 0. In a data file the
// record's number comes from m_order and the entry's index from a search through the record.
ChangeJournal::Place ChangeJournal::PlaceOf(newer::SText* entry, newer::SItem* section,
                                            const Place& before) {
  if (m_data.kind != newer::SIniData::kDataFile) {
    const auto found = m_order.find(entry);
    return {0, found != m_order.end() ? found->second : -1};
  }
  // While the changes stay within one record, the search goes on behind the last hit: after entry
  // 4 it starts at 5. Without this, converting a long record would scan it from the start for each
  // entry. A miss falls through to the full search.
  if (section && before.section >= 0 && before.entry >= 0 &&
      m_placed.sections[static_cast<size_t>(before.section)] == section) {
    const std::vector<newer::SText*>& entries = section->entries.Items();
    for (size_t i = static_cast<size_t>(before.entry) + 1; i < entries.size(); ++i) {
      if (entries[i] == entry) return {before.section, static_cast<int64_t>(i)};
    }
  }
  const auto found = section ? m_order.find(section) : m_order.end();
  if (found == m_order.end()) return {-1, -1};
  // A record's entries never change places: only records are sorted.
  const std::vector<newer::SText*>& entries = section->entries.Items();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == entry) return {found->second, static_cast<int64_t>(i)};
  }
  return {-1, -1};
}

// Places may come from a journal that does not fit this file, so both numbers are checked against
// the model and a misfit gives null.
newer::SText* ChangeJournal::EntryAt(const Place& place) {
  if (m_data.kind != newer::SIniData::kDataFile) {
    if (place.section != 0 || place.entry < 0 ||
        place.entry >= static_cast<int64_t>(m_placed.entries.size()))
      return nullptr;
    return m_placed.entries[static_cast<size_t>(place.entry)];
  }
  if (place.section < 0 || place.section >= static_cast<int64_t>(m_placed.sections.size()))
    return nullptr;
  const std::vector<newer::SText*>& entries =
      m_placed.sections[static_cast<size_t>(place.section)]->entries.Items();
  if (place.entry < 0 || place.entry >= static_cast<int64_t>(entries.size())) return nullptr;
  return entries[static_cast<size_t>(place.entry)];
}

void ChangeJournal::Changed(const StoredBytesCommand& command, bool after) {
  platform::RecordWriter record;
  for (const StoredBytesCommand::EntryChange& change : command.EntryChanges()) {
    const Place place = PlaceOf(change.entry, change.section);
    if (place.entry < 0) continue;
    record.PutNumber(kEntry);
    record.PutNumber(place.section);
    record.PutNumber(place.entry);
    // For an undo the two states are swapped, so the record always runs from the state left to the
    // state reached.
    PutText(record, after ? change.before : change.after);
    PutText(record, after ? change.after : change.before);
  }
  // A conversion changes texts entry after entry, so the place of the last one found is where
  // the search for the next begins.
  Place last{-1, -1};
  const newer::SText* lastEntry = nullptr;
  for (const StoredBytesCommand::TextChange& change : command.TextChanges()) {
    // Several texts of one entry follow each other, so its place is looked up once for them.
    if (change.entry != lastEntry) {
      last = PlaceOf(change.entry, change.section, last);
      lastEntry = change.entry;
    }
    if (last.entry < 0) continue;
    const int field = change.text == &change.entry->key     ? 0
                      : change.text == &change.entry->value ? 1
                                                            : 2;
    record.PutNumber(kField);
    record.PutNumber(last.section);
    record.PutNumber(last.entry);
    record.PutNumber(field);
    // Told right after the step was done or undone: the text holds what it left.
    record.PutBytes(change.other);
    record.PutBytes(*change.text);
  }
  // The new order is written as a list of the old places. If records A, B, C are sorted to C, A,
  // B, the part reads kOrder, 3, 2, 0, 1. An item without a place is written as -1, which makes
  // Replay leave the whole order alone.
  if (command.ChangesOrder()) {
    const SFileOrder order = FileOrderOf(m_data);
    const bool dataFile = m_data.kind == newer::SIniData::kDataFile;
    const size_t count = dataFile ? order.sections.size() : order.entries.size();
    record.PutNumber(kOrder);
    record.PutNumber(static_cast<int64_t>(count));
    for (size_t i = 0; i < count; ++i) {
      const void* item = dataFile ? static_cast<const void*>(order.sections[i])
                                  : static_cast<const void*>(order.entries[i]);
      const auto found = m_order.find(item);
      record.PutNumber(found != m_order.end() ? found->second : -1);
    }
  }
  if (!record.Bytes().empty()) m_journal.Append(record.Bytes());
}

// Works in two passes. The first reduces all records to one change per entry and per field plus
// the last order; the second applies these to the model under a single command. A part that cannot
// be read ends its own record, but parts read before it and the following records still count.
bool ChangeJournal::Replay(const std::vector<std::string>& records, QUndoStack& stack) {
  BeforeChange();
  // Each entry's and text's state before its first change and after its last: what the edits
  // left as it was keeps what the file holds now.
  std::map<std::pair<int64_t, int64_t>, std::pair<newer::SText, newer::SText>> entries;
  std::map<std::tuple<int64_t, int64_t, int64_t>, std::pair<std::string, std::string>> fields;
  std::optional<std::vector<int64_t>> order;
  for (const std::string& bytes : records) {
    platform::RecordReader record(bytes);
    int64_t kind = 0;
    while (record.GetNumber(kind)) {
      int64_t section = 0, entry = 0, field = 0, count = 0;
      if (kind == kEntry) {
        newer::SText before, after;
        if (!record.GetNumber(section) || !record.GetNumber(entry) || !GetText(record, before) ||
            !GetText(record, after))
          break;
        // try_emplace keeps the state before the first change, while the state after is
        // overwritten each time. A to B and then B to C becomes A to C; an edit that was undone
        // becomes A to A and is skipped below.
        const auto [place, first] = entries.try_emplace({section, entry}, before, after);
        place->second.second = std::move(after);
      } else if (kind == kField) {
        std::string before, after;
        if (!record.GetNumber(section) || !record.GetNumber(entry) || !record.GetNumber(field) ||
            !record.GetBytes(before) || !record.GetBytes(after))
          break;
        const auto [place, first] = fields.try_emplace({section, entry, field}, before, after);
        place->second.second = std::move(after);
      } else if (kind == kOrder) {
        // The count is checked against the record's length before the vector is made, so a damaged
        // number cannot ask for a huge allocation.
        if (!record.GetNumber(count) || count < 0 || count > static_cast<int64_t>(bytes.size()))
          break;
        std::vector<int64_t> places(static_cast<size_t>(count));
        bool whole = true;
        for (int64_t& place : places) whole = whole && record.GetNumber(place);
        if (!whole) break;
        order = std::move(places);
      } else {
        break;
      }
    }
  }
  auto command = std::make_unique<StoredBytesCommand>(m_data, QStringLiteral("恢复未保存的修改"));
  // Taken before the model is touched, as is each RememberEntry below, so that undo can return to
  // the state as read.
  command->RememberFileOrder();
  const bool dataFile = m_data.kind == newer::SIniData::kDataFile;
  const auto sectionAt = [&](int64_t section) {
    return dataFile ? m_placed.sections[static_cast<size_t>(section)] : nullptr;
  };
  for (auto& [place, change] : entries) {
    if (SameText(change.first, change.second)) continue;
    newer::SText* entry = EntryAt({place.first, place.second});
    if (!entry) continue;
    // sectionAt does no range check of its own; EntryAt has already checked the record number when
    // it found the entry.
    command->RememberEntry(entry, sectionAt(place.first));
    const newer::SText& before = change.first;
    const newer::SText& after = change.second;
    if (before.id != after.id) entry->id = after.id;
    if (before.key != after.key) entry->key = after.key;
    if (before.value != after.value) entry->value = after.value;
    if (before.comment != after.comment) entry->comment = after.comment;
  }
  for (auto& [place, change] : fields) {
    if (change.first == change.second) continue;
    newer::SText* entry = EntryAt({std::get<0>(place), std::get<1>(place)});
    std::string* field = entry ? FieldOf(*entry, std::get<2>(place)) : nullptr;
    if (!field) continue;
    command->RememberEntry(entry, sectionAt(std::get<0>(place)));
    *field = change.second;
  }
  const size_t placed = dataFile ? m_placed.sections.size() : m_placed.entries.size();
  // The order has to be a full permutation of the places: with 3 records, 2, 0, 1 is taken, but 2,
  // 0, 0 or a list of 2 is not. It is applied whole or not at all, since a partial one would lose
  // or double records.
  if (order && order->size() == placed) {
    SFileOrder sorted;
    std::vector<bool> used(placed, false);
    bool valid = true;
    for (const int64_t place : *order) {
      if (place < 0 || place >= static_cast<int64_t>(placed) || used[static_cast<size_t>(place)]) {
        valid = false;
        break;
      }
      used[static_cast<size_t>(place)] = true;
      if (dataFile) {
        sorted.sections.push_back(m_placed.sections[static_cast<size_t>(place)]);
      } else {
        sorted.entries.push_back(m_placed.entries[static_cast<size_t>(place)]);
      }
    }
    if (valid) SetFileOrder(m_data, sorted);
  }
  if (!command->Finish()) return false;
  // QUndoStack::push takes ownership and calls redo() at once, so the journal has to be set before
  // it.
  command->SetJournal(this);
  stack.push(command.release());
  return true;
}

void StartJournal(CPelkIniDoc& doc) {
  if (!doc.Data() || doc.IsSharedTermText()) return;
  auto journal = std::make_unique<ChangeJournal>(*doc.Data());
  const std::string path = common::QStringToPath(doc.PathName());
  journal->SetDocument(path, platform::ReadFileStamp(path));
  doc.SetJournal(std::move(journal));
}

void OfferRecovery(CPelkIniDoc& doc, QWidget* parent) {
  if (!doc.Journal() || !doc.UndoStack()) return;
  const common::Recovery recovery = common::OfferRecovery(parent, ChangeJournal::Program(),
                                                          common::QStringToPath(doc.PathName()));
  if (recovery.choice == common::Recovery::Choice::Recover)
    doc.Journal()->Replay(recovery.records, *doc.UndoStack());
}

}  // namespace pelkini
