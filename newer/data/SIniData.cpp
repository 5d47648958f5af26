/*
 * Reads, writes, searches and sorts the cells of a table that is either a data file, with sections
 * as records and entries found by key, or a text table, whose first section holds entries
 * addressed by position or id. For texts, selectors 0, 1 and 2 pick id, text and comment, and 3 to
 * 5 pick the same fields by id. Strings come back through the shared cellResult, so a result lasts
 * until the next lookup. While text entries are deferred, textIndex_ answers reads; ResetRows
 * fills the row lists that the cell and row methods use.
 */
#include "newer/data/SIniData.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "newer/data/LineParser.h"
#include "platform/Decimal.h"

namespace newer {

namespace {

// Zero ids and values sort last in either direction.
constexpr int32_t kZeroSortsLast = 9999999;

// An int64_t needs at most 19 digits and a sign, so 24 bytes suffice and the error code of
// to_chars needs no look.
void AssignDecimal(int64_t value, std::string& out) {
  char buffer[24];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.assign(buffer, written.ptr);
}

bool IsSelectorById(int32_t selector) { return selector >= 3 && selector <= 5; }

}  // namespace

SIniData::SIniData(SAppState* app) : app_(app) {}

SIniData::~SIniData() { DeleteSections(); }

// The rows hold pointers to sections and entries, so they are emptied before those objects are
// deleted.
void SIniData::DeleteSections() {
  recordRows.RemoveAll();
  textRows.RemoveAll();
  sections.DeleteAll();
  textIndex_.Clear();
}

// More than a query: once the first section's entries are no longer deferred, the call drops the
// index, and later lookups go to the entries.
bool SIniData::TextsIndexed() {
  if (textIndex_.Count() == 0) return false;
  const auto& items = sections.Items();
  if (!items.empty() && items.front()->entries.IsDeferred()) return true;
  textIndex_.Clear();  // the entries are made: the index's lines are gone with the file
  return false;
}

const std::vector<SText*>* SIniData::FirstSectionEntries() const {
  const auto& items = sections.Items();
  return items.empty() ? nullptr : &items.front()->entries.Items();
}

// Lists the rows in the present order of the sections or entries, dropping any order SortRows gave
// them, and returns their number.
int32_t SIniData::ResetRows() {
  recordRows.RemoveAll();
  textRows.RemoveAll();
  if (IsDataFile()) {
    recordRows.Reserve(sections.Items().size());
    for (SItem* section : sections.Items()) recordRows.AddTail(section);
    return recordRows.GetCount();
  }
  const auto fill = [this](SObList<SText>& rows) {
    if (const auto* entries = FirstSectionEntries()) {
      rows.Reserve(entries->size());
      for (SText* entry : *entries) rows.AddTail(entry);
    }
  };
  // Rows over entries not yet made are listed when first used.
  if (TextsIndexed()) {
    textRows.Defer(static_cast<int32_t>(textIndex_.Count()), fill);
    return textRows.GetCount();
  }
  fill(textRows);
  return textRows.GetCount();
}

// Answers a position, -1 for an absent id or -2 for a data file, which has no text ids; callers
// here treat any negative answer as not found. An empty list is answered before FindTextAmong,
// which needs at least one entry.
int32_t SIniData::FindText(int32_t id) {
  if (IsDataFile()) return -2;
  if (TextsIndexed()) {
    return FindTextAmong(
        static_cast<int64_t>(textIndex_.Count()),
        [this](size_t position) { return textIndex_.IdAt(position); }, id);
  }
  const auto* entries = FirstSectionEntries();
  if (!entries || entries->empty()) return -1;
  return FindTextAmong(
      static_cast<int64_t>(entries->size()),
      [entries](size_t position) { return (*entries)[position]->id; }, id);
}

// Binary search over ascending ids that starts from searchHint, the position an earlier search
// left. The hint only chooses which part to search, so an outdated one costs steps but does not
// change the answer for ascending ids.
template <class IdAtPosition>
int32_t SIniData::FindTextAmong(int64_t count, IdAtPosition idAtPosition, int32_t id) {
  const int64_t last = count - 1;
  // Positions outside the list read its nearest end, as the list's indexed access does.
  const auto idAt = [&](int64_t position) {
    return idAtPosition(static_cast<size_t>(position < 0 ? 0 : position > last ? last : position));
  };
  int64_t lo = 0;
  int64_t hi = last;
  const int64_t hint = searchHint;
  if (0 < hint && hint < hi) {
    if (idAt(hint) > id)
      hi = hint;
    else
      lo = hint;
  }
  // With distinct ascending ids the wanted entry lies at most `distance` positions after lo.
  const int64_t distance = int64_t{id} - idAt(lo);
  // With ids 100, 102, 105, 109 and 102 wanted, the distance from position 0 is 2, so hi drops
  // from 3 to 2. An id below the first makes hi negative: idAt then reads position 0, the loop is
  // skipped and the search misses.
  if (distance < hi - lo) hi = lo + distance;
  if (idAt(lo) == id) return static_cast<int32_t>(lo);
  if (idAt(hi) == id) return static_cast<int32_t>(hi < 0 ? 0 : hi);
  // Both ends have been compared by now, so only positions strictly between them remain.
  while (hi - lo > 1) {
    const int64_t mid = (lo + hi) / 2;
    const int32_t found = idAt(mid);
    if (found == id) {
      searchHint = static_cast<int32_t>(mid);
      return searchHint;
    }
    if (found > id)
      hi = mid;
    else
      lo = mid;
  }
  // A miss also leaves a hint, near where the id would stand, for a following search of a close
  // id.
  searchHint = static_cast<int32_t>(lo);
  return -1;
}

const std::string& SIniData::TextField(const SText& entry, int32_t selector) {
  switch (selector) {
    case 0:
      AssignDecimal(entry.id, cellResult);
      break;
    case 1:
      cellResult = entry.value;
      break;
    case 2:
      cellResult = entry.comment;
      break;
    default:
      cellResult.clear();
  }
  return cellResult;
}

void SIniData::SetTextField(SText& entry, const std::string& value, int32_t selector) {
  switch (selector) {
    case 0:
      entry.id = platform::AtoI(value);
      break;
    case 1:
      entry.value = value;
      break;
    case 2:
      entry.comment = value;
      break;
    default:
      break;
  }
}

// For a data file the index is a section position, and a missing section or key gives an empty
// text. For a text table the index is a position or, with selectors 3 to 5, an id.
const std::string& SIniData::GetField(int32_t index, const std::string& key, int32_t selector) {
  if (IsDataFile()) {
    const auto& items = sections.Items();
    const SText* entry = nullptr;
    if (index >= 0 && static_cast<size_t>(index) < items.size())
      entry = items[static_cast<size_t>(index)]->FindEntry(key, selector);
    if (entry)
      cellResult = entry->value;
    else
      cellResult.clear();
    return cellResult;
  }
  if (IsSelectorById(selector)) {
    const int32_t position = FindText(index);
    if (position < 0) {
      cellResult.clear();
      return cellResult;
    }
    // Selector 4 becomes 1 at the found position; the reduced selector is 0 to 2, so the recursion
    // goes one level deep.
    return GetField(position, key, selector - 3);
  }
  if (TextsIndexed()) {
    const int64_t last = static_cast<int64_t>(textIndex_.Count()) - 1;
    // Only the wanted line is parsed, into the reused indexedEntry_, and the entries stay
    // deferred. A position outside the index reads the nearest end: with 10 texts, 12 reads
    // position 9.
    ParseTextLineView(textIndex_.LineAt(static_cast<size_t>(std::clamp<int64_t>(index, 0, last))),
                      indexedEntry_);
    return TextField(indexedEntry_, selector);
  }
  if (sections.GetCount() == 0 || sections.ItemAt(0)->entries.GetCount() == 0) {
    cellResult.clear();
    return cellResult;
  }
  return TextField(*sections.ItemAt(0)->entries.ItemAt(index), selector);
}

// Does not go through textIndex_ as GetField does, because a line parsed from there is a scratch
// copy and the change must land in the stored entry. An id that is not found is ignored, not
// added.
void SIniData::SetField(int32_t index, const std::string& key, const std::string& value,
                        int32_t selector) {
  if (IsDataFile()) {
    if (index >= 0 && index < sections.GetCount())
      sections.ItemAt(index)->SetValue(key, value, selector);
    return;
  }
  if (IsSelectorById(selector)) {
    const int32_t position = FindText(index);
    if (position >= 0) SetField(position, key, value, selector - 3);
    return;
  }
  if (sections.GetCount() == 0 || sections.ItemAt(0)->entries.GetCount() == 0) return;
  SetTextField(*sections.ItemAt(0)->entries.ItemAt(index), value, selector);
}

// The row counts in the row lists, so it follows SortRows, except that selectors 3 to 5 on a text
// table take it as an id. In a data file a nonzero category turns the stored number into a name
// from the shared text table.
const std::string& SIniData::CellText(int32_t row, const std::string& key, int32_t category,
                                      int32_t column) {
  if (!IsDataFile()) {
    if (IsSelectorById(column)) {
      const int32_t position = FindText(row);
      if (position < 0) {
        cellResult.clear();
        return cellResult;
      }
      return GetField(position, key, column - 3);
    }
    if (textRows.GetCount() == 0) {
      cellResult.clear();
      return cellResult;
    }
    return TextField(*textRows.ItemAt(row), column);
  }
  const auto& rows = recordRows.Items();
  const SText* entry = nullptr;
  if (row >= 0 && static_cast<size_t>(row) < rows.size())
    entry = rows[static_cast<size_t>(row)]->FindEntry(key, column);
  if (!entry) {
    cellResult.clear();
    return cellResult;
  }
  if (category == 0 || !app_ || !app_->m_pTermText) {
    cellResult = entry->value;
    return cellResult;
  }
  ResolveCategory(entry->value, key, category);
  return cellResult;
}

// Puts the name for a stored number into cellResult: "5" in category 2 looks up id 13000 + 5 =
// 13005. The caller must have checked that app_ and its text table exist.
void SIniData::ResolveCategory(const std::string& stored, const std::string& key,
                               int32_t category) {
  const int32_t number = platform::AtoI(stored);
  if (number == 0) {
    cellResult = stored;
    return;
  }
  // In this category 1489 is still looked up, as id 26489, while 1490 is shown as the number
  // itself.
  if (category == SAppState::kGeneralCategory && number >= SAppState::kFirstUnnamedGeneral) {
    AssignDecimal(number, cellResult);
    return;
  }
  // Summed in 64 bits because a large stored number plus the base can exceed int32_t; such an id
  // gives an empty text. A category outside the table counts from base 0.
  const int64_t base =
      category > 0 && category < SAppState::kCategorySlots ? app_->m_nCategoryBase[category] : 0;
  const int64_t id = base + number;
  SIniData& table = *app_->m_pTermText;
  if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) {
    cellResult.clear();
    return;
  }
  const std::string& name = table.GetField(static_cast<int32_t>(id), key, 4);
  DisplayInto(name, table.language != 0, cellResult);
}

// Rows point to the same objects that sections holds, so a write here changes the table itself.
void SIniData::SetCell(int32_t row, const std::string& key, const std::string& value,
                       int32_t column) {
  if (IsDataFile()) {
    if (row >= 0 && row < recordRows.GetCount())
      recordRows.ItemAt(row)->SetValue(key, value, column);
    return;
  }
  if (IsSelectorById(column)) {
    SetField(row, key, value, column);
    return;
  }
  if (column < 0 || column > 2 || textRows.GetCount() == 0) return;
  SetTextField(*textRows.ItemAt(row), value, column);
}

const std::string& SIniData::RowName(int32_t row) {
  if (!IsDataFile()) {
    cellResult = "String";
  } else if (recordRows.GetCount() == 0) {
    cellResult.clear();
  } else {
    cellResult = recordRows.ItemAt(row)->name;
  }
  return cellResult;
}

// Reorders the stored sections or entries, where SortRows reorders just the row lists. Keys are
// gathered one per item in the present order, and a section without the key counts as 0.
void SIniData::SortByKey(const std::string& key) {
  std::vector<int32_t> keys;
  if (IsDataFile()) {
    for (const SItem* section : sections.Items()) {
      const SText* entry = section->FindEntry(key, 0);
      const int32_t value = entry ? platform::AtoI(entry->value) : 0;
      keys.push_back(value == 0 ? kZeroSortsLast : value);
    }
    sections.SortAscending(keys);
    return;
  }
  if (sections.GetCount() == 0) return;
  SObjects<SText>& entries = sections.ItemAt(0)->entries;
  for (const SText* entry : entries.Items())
    keys.push_back(entry->id == 0 ? kZeroSortsLast : entry->id);
  entries.SortAscending(keys);
}

void SIniData::SortRows(const std::string& key, int32_t column, bool descending) {
  // Values 3, 0, 7 become 3, 7, 0 ascending, with 0 replaced by the large key, and 7, 3, 0
  // descending, where 0 is already below the positive values.
  const int32_t zero = descending ? 0 : kZeroSortsLast;
  std::vector<int32_t> keys;
  if (IsDataFile()) {
    for (const SItem* section : recordRows.Items()) {
      const SText* entry = section->FindEntry(key, column);
      const int32_t value = entry ? platform::AtoI(entry->value) : 0;
      keys.push_back(value == 0 ? zero : value);
    }
    recordRows.SortByKeys(keys, descending);
    return;
  }
  for (const SText* entry : textRows.Items()) keys.push_back(entry->id == 0 ? zero : entry->id);
  textRows.SortByKeys(keys, descending);
}

}  // namespace newer
