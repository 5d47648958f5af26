#pragma once

#include <Qt>

#include "common/SpreadsheetText.h"

class QTableView;

namespace common {

// The role under which a grid's model answers a cell's whole shown text (names in place of ids),
// not cut short for painting: what copying puts on the clipboard.
inline constexpr int kFullTextRole = Qt::UserRole + 3;

// The model columns of `view` in the order the user sees them, without hidden ones.
QList<int> ShownColumns(const QTableView& view);

// The selected rows of `view` as rows of whole shown texts, the columns in the order the user
// sees them and without hidden ones.
CellRows SelectedCellRows(const QTableView& view);

// Puts the selected rows on the clipboard as tab-separated text and as an HTML table, the way
// spreadsheets exchange cells; false when nothing is selected.
bool CopySelectedCells(const QTableView& view);

}  // namespace common
