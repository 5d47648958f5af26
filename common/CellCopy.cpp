/*
 * Turns a table view's selection into rows of text and puts them on the clipboard. The selected
 * cells are reduced to distinct rows, and each row is read through the columns in their shown
 * order.
 */
#include "common/CellCopy.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

namespace common {

QList<int> ShownColumns(const QTableView& view) {
  QList<int> columns;
  const QHeaderView* header = view.horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    // Walks positions on screen and maps each to its model column: if column 2 was dragged to the
    // front, position 0 gives 2.
    const int column = header->logicalIndex(visual);
    if (!view.isColumnHidden(column)) columns.append(column);
  }
  return columns;
}

CellRows SelectedCellRows(const QTableView& view) {
  CellRows rows;
  const QAbstractItemModel* model = view.model();
  const QItemSelectionModel* selection = view.selectionModel();
  if (model == nullptr || selection == nullptr) return rows;
  QList<int> selectedRows;
  // The selection lists cells, so a row appears once per selected cell. Sorting brings the repeats
  // together for std::unique and puts the rows in model order.
  for (const QModelIndex& index : selection->selectedIndexes()) selectedRows.append(index.row());
  std::sort(selectedRows.begin(), selectedRows.end());
  selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
  const QList<int> columns = ShownColumns(view);
  for (int row : selectedRows) {
    QStringList cells;
    for (int column : columns) {
      const QModelIndex index = model->index(row, column);
      const QVariant full = index.data(kFullTextRole);
      // Only an invalid answer falls back to the display text; an empty string is valid and is
      // copied as empty.
      cells.append(full.isValid() ? full.toString() : index.data(Qt::DisplayRole).toString());
    }
    rows.append(cells);
  }
  return rows;
}

bool CopySelectedCells(const QTableView& view) {
  const CellRows rows = SelectedCellRows(view);
  if (rows.isEmpty()) return false;
  QApplication::clipboard()->setMimeData(CellsMimeData(rows));
  return true;
}

}  // namespace common
