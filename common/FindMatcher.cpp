/*
 * Folds a query once and looks for it in strings, then builds replacing and a walk over table
 * cells on that search. ReplaceAll and FindCell both end in IndexIn, so they agree on what
 * matches. FindCell works on cell numbers counted row by row.
 */
#include "common/FindMatcher.h"

#include "platform/FindFold.h"

namespace common {

namespace {

std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

}  // namespace

FindMatcher::FindMatcher(const QString& query)
    : query_(query), folded_(platform::FoldForFind(View(query))) {}

qsizetype FindMatcher::IndexIn(const QString& text, qsizetype from) const {
  if (from < 0) from = 0;
  const size_t at = platform::FindFolded(View(text), folded_, static_cast<size_t>(from));
  return at == std::u16string_view::npos ? -1 : static_cast<qsizetype>(at);
}

QString FindMatcher::ReplaceAll(const QString& text, const QString& replacement, int* count) const {
  int replaced = 0;
  QString result;
  if (!IsEmpty()) {
    qsizetype done = 0;
    for (qsizetype at = IndexIn(text); at >= 0; at = IndexIn(text, done)) {
      result += QStringView(text).mid(done, at - done);
      result += replacement;
      // Going on behind the match keeps matches apart and never searches the replacement: "aa" in
      // "aaa" is replaced once, leaving the last "a".
      done = at + query_.size();
      ++replaced;
    }
    if (replaced) result += QStringView(text).mid(done);
  }
  if (count) *count = replaced;
  return replaced ? result : text;
}

std::optional<FoundCell> FindCell(const FindMatcher& matcher, int rows, const QList<int>& columns,
                                  int row, int column, bool forward,
                                  const std::function<QString(int row, int column)>& text) {
  if (matcher.IsEmpty() || rows <= 0 || columns.isEmpty()) return std::nullopt;
  const qint64 width = columns.size();
  const qint64 total = rows * width;
  const qsizetype place = columns.indexOf(column);
  const bool inside = row >= 0 && row < rows && place >= 0;
  // An outside start lies one step before the first cell tried. With 3 rows of 2 columns, -1 steps
  // forward to 0 and 6 steps back to 5, neither wrapped.
  const qint64 start = inside ? row * width + place : (forward ? -1 : total);
  const qint64 step = forward ? 1 : -1;
  for (qint64 k = 1; k <= total; ++k) {
    qint64 at = start + k * step;
    const bool wrapped = at < 0 || at >= total;
    // Adding total keeps the remainder from being negative: back from cell 0 of 6, -1 becomes 5,
    // row 2, second column.
    at = (at % total + total) % total;
    const int r = static_cast<int>(at / width);
    const int c = columns[static_cast<qsizetype>(at % width)];
    if (matcher.Matches(text(r, c))) return FoundCell{r, c, wrapped};
  }
  return std::nullopt;
}

}  // namespace common
