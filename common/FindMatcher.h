#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace common {

// What the user typed in the find bar, matched against the texts cells show: a substring, with
// Simplified and Traditional forms of a character taken as equal (刘备 finds 劉備 and the other
// way round) and ASCII letters of either case. The query is folded once; each text is folded unit
// by unit as it is compared, through a table, so a search over millions of cells stays fast.
class FindMatcher {
 public:
  explicit FindMatcher(const QString& query);

  const QString& Query() const { return query_; }
  bool IsEmpty() const { return query_.isEmpty(); }

  // Where the query first occurs in `text` from `from` on, or -1. A match is as long as the
  // query (folding keeps lengths).
  qsizetype IndexIn(const QString& text, qsizetype from = 0) const;
  bool Matches(const QString& text) const { return !IsEmpty() && IndexIn(text) >= 0; }

  // `text` with every match, left to right and not overlapping, replaced by `replacement`;
  // `count` (when given) receives how many.
  QString ReplaceAll(const QString& text, const QString& replacement, int* count = nullptr) const;

 private:
  QString query_;
  std::u16string folded_;
};

struct FoundCell {
  int row = -1;
  int column = -1;
  bool wrapped = false;  // the search passed the last cell (first, going back) to find it
};

// The next cell after `row`, `column` (excluded) whose text matches, going through the rows in
// order and, within a row, through `columns` (the whole table's, or only the selected one) in
// their order, forward or back; past the end it goes on from the other end, and the start cell is
// the last one looked at. A start outside the table or `columns` starts at the first cell (the
// last going back), without wrapping. nullopt when no cell matches.
std::optional<FoundCell> FindCell(const FindMatcher& matcher, int rows, const QList<int>& columns,
                                  int row, int column, bool forward,
                                  const std::function<QString(int row, int column)>& text);

}  // namespace common
