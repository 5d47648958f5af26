/*
 * Turns stored cells into UTF-8 rows for export and checks typed values before they are stored.
 * ShownRows takes each present cell from the derived table's BulkCell, then converts the texts
 * that are not yet final in one parallel pass; ShownRowViews wraps it and keeps the strings in a
 * scratch object. FitKind and FitCategory work the other way: they give the bytes for a typed
 * value or the reason it is refused, and leave storing to the caller.
 */
#include "tools/gameini/GameTable.h"

#include "platform/ChineseScript.h"
#include "platform/CodePage.h"
#include "platform/Decimal.h"
#include "platform/Parallel.h"

namespace gameini {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

CellFit Misfit(std::string reason) { return {false, {}, std::move(reason)}; }

}  // namespace

void GameTable::ShownRows(int32_t first, int32_t count, bool names,
                          std::vector<std::string>& cells) {
  const int32_t columns = static_cast<int32_t>(Columns().size());
  // Slot 0 of a row is the record id, column -1 in the loop. With 3 columns the width is 4, so row
  // 2, column 0 lies at 2 * 4 + 1 = 9.
  const size_t width = static_cast<size_t>(columns) + 1;
  cells.resize(static_cast<size_t>(count) * width);
  std::vector<size_t> pending;
  for (int32_t r = 0; r < count; ++r) {
    for (int32_t column = -1; column < columns; ++column) {
      std::string& cell = cells[static_cast<size_t>(r) * width + static_cast<size_t>(column + 1)];
      if (column >= 0 && !HasCell(first + r, column)) {
        // The caller may pass a vector used before, and resize keeps its old strings.
        cell.clear();
        continue;
      }
      // ASCII bytes are the same in Big5, GBK and UTF-8, so only other texts wait for conversion.
      if (!BulkCell(first + r, column, names, cell) && !platform::IsAscii(cell))
        pending.push_back(static_cast<size_t>(r) * width + static_cast<size_t>(column + 1));
    }
  }
  // Both steps are independent per text: the pending texts are split among the cores.
  const size_t threads = platform::ThreadsFor(pending.size(), 4096, 2);
  const bool convert = ConvertsForDisplay();
  platform::RunAtOnce(threads, [&](size_t part) {
    // 10 texts in 3 parts give 0-3, 3-6 and 6-10: the ranges meet without overlap, so no two
    // threads write the same string.
    const size_t begin = pending.size() * part / threads;
    const size_t end = pending.size() * (part + 1) / threads;
    if (convert) {
      std::vector<std::string*> texts;
      texts.reserve(end - begin);
      for (size_t i = begin; i < end; ++i) texts.push_back(&cells[pending[i]]);
      platform::TraditionalBig5ToSimplifiedGbk(texts);
    }
    for (size_t i = begin; i < end; ++i) cells[pending[i]] = platform::GbkToUtf8(cells[pending[i]]);
  });
}

namespace {

struct ShownTexts : GameTable::RowScratch {
  std::vector<std::string> cells;
};

}  // namespace

std::unique_ptr<GameTable::RowScratch> GameTable::NewRowScratch() {
  return std::make_unique<ShownTexts>();
}

bool GameTable::ShowsRowsAtOnce(bool) { return false; }

void GameTable::ShownRowViews(int32_t first, int32_t count, bool names, RowScratch& scratch,
                              std::vector<std::string_view>& cells) {
  // The cast relies on a scratch from NewRowScratch above; a class that overrides one of the two
  // methods must keep them matched.
  std::vector<std::string>& texts = static_cast<ShownTexts&>(scratch).cells;
  ShownRows(first, count, names, texts);
  cells.assign(texts.begin(), texts.end());
}

CellFit GameTable::FitKind(ColumnKind kind, const std::string& utf8, bool lineBreak,
                           bool commentSign) {
  if (lineBreak) return Misfit("a value cannot hold a line break");
  if (commentSign)
    return Misfit("a value cannot hold \";\" (the file would read the rest as a comment)");
  const std::string_view number = Trimmed(utf8);
  switch (kind) {
    case ColumnKind::kInteger:
      if (!platform::IsWholeNumber(number)) return Misfit("\"" + utf8 + "\" is not a whole number");
      // Storing the parsed value drops blanks around it: " 12 " becomes "12". A float below keeps
      // its digits as typed.
      return {true, platform::FormatInt(platform::AtoI(number)), {}};
    case ColumnKind::kFloat:
      if (!platform::IsDecimalNumber(number)) return Misfit("\"" + utf8 + "\" is not a number");
      return {true, std::string(number), {}};
    case ColumnKind::kText:
      break;
  }
  const std::u32string characters = platform::FromUtf8(utf8);
  // Malformed input does not survive the round trip unchanged, which is how it is found.
  if (platform::ToUtf8(characters) != utf8) return Misfit("the text is not valid UTF-8");
  for (char32_t c : characters) {
    if (!platform::CanEncode(platform::CodePage::Gbk, c))
      return Misfit(Quoted(platform::ToUtf8(std::u32string(1, c))) + " has no GBK form");
  }
  return {true, platform::Encode(platform::CodePage::Gbk, characters), {}};
}

// A number wins over a name, so a name made only of digits is read as a number. The name for 0
// comes next, and the text table's names last.
CellFit GameTable::FitCategory(int32_t category, const std::string& utf8, const std::string& none) {
  const std::string_view number = Trimmed(utf8);
  if (platform::IsWholeNumber(number))
    return {true, platform::FormatInt(platform::AtoI(number)), {}};
  if (!none.empty() && utf8 == none) return {true, "0", {}};
  if (!namesCollected_) {
    CollectNames(names_);
    namesCollected_ = true;
  }
  const auto [first, last] = names_.equal_range({category, utf8});
  if (first == last)
    return Misfit(
        "\"" + utf8 +
        "\" is neither a number nor a name the text table holds for the column's category");
  std::string values;
  // With one match this is the value to store; with two, such as 12 and 40, it is the list "12,
  // 40" for the message.
  for (auto it = first; it != last; ++it)
    values += (values.empty() ? "" : ", ") + platform::FormatInt(it->second);
  if (std::next(first) != last)
    return Misfit("\"" + utf8 + "\" names several values (" + values + "): give the number");
  return {true, values, {}};
}

}  // namespace gameini
