/*
 * Pastes into and cuts from a table view whose model is a TypedCellStore. Both commands end an
 * open edit, gather all the cells to change and hand them over in one StoreTypedCells call. Paste
 * gets its cells from PlacePastedRows and has FirstMisfit check them, and a problem from either
 * stops it before anything is stored.
 */
#include "common/GridEditing.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTableView>
#include <algorithm>

#include "common/CellCopy.h"
#include "common/InPlaceEditing.h"
#include "common/MessageBox.h"

namespace common {
namespace {

// Without a current cell the smallest selected index serves; indexes order by row, then by column,
// so that is the leftmost cell of the top selected row. The result is invalid when nothing is
// selected.
QModelIndex StartCell(const QTableView& view) {
  QModelIndex start = view.currentIndex();
  if (start.isValid() || view.selectionModel() == nullptr) return start;
  QModelIndexList selected = view.selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return {};
  return *std::min_element(selected.begin(), selected.end());
}

QList<int> SelectedRows(const QTableView& view) {
  QList<int> rows;
  if (view.selectionModel() == nullptr) return rows;
  for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
    rows.append(index.row());
  // A row comes up once for each of its selected cells, and unique drops only neighbours, so the
  // list is sorted first.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

}  // namespace

void EndOpenEdit(QTableView& view) {
  if (auto* grid = dynamic_cast<InPlaceEditing*>(&view)) grid->EndEdit();
}

TypedCellStore* CellStoreOf(const QTableView& view) {
  return dynamic_cast<TypedCellStore*>(view.model());
}

PastePlacement PlacePastedRows(const QTableView& view, const CellRows& rows) {
  PastePlacement placement;
  const QAbstractItemModel* model = view.model();
  const QList<int> columns = ShownColumns(view);
  const QModelIndex start = StartCell(view);
  if (model == nullptr || !start.isValid() || columns.isEmpty()) {
    placement.problem = QStringLiteral("请先选中要粘贴到的单元格");
    return placement;
  }
  // Rows may differ in length. The widest decides whether the block fits, and shorter ones leave
  // the cells to their right alone.
  qsizetype width = 0;
  for (const QStringList& row : rows) width = std::max(width, row.size());
  // `first` is a position among the shown columns, not a model column. It falls back to 0 when the
  // start column is not shown.
  qsizetype first = columns.indexOf(start.column());
  if (first < 0 || width == columns.size()) first = 0;
  if (start.row() + rows.size() > model->rowCount()) {
    placement.problem = QStringLiteral("粘贴的 %1 行从第 %2 行起超出了表格的最后一行")
                            .arg(rows.size())
                            .arg(start.row() + 1);
    return placement;
  }
  // With 5 shown columns and a start at position 3, two columns fit (3 + 2 = 5) but three do not.
  if (first + width > columns.size()) {
    placement.problem = QStringLiteral("粘贴的 %1 列从“%2”列起超出了表格的最后一列")
                            .arg(width)
                            .arg(model->headerData(columns[first], Qt::Horizontal).toString());
    return placement;
  }
  for (qsizetype r = 0; r < rows.size(); ++r) {
    for (qsizetype c = 0; c < rows[r].size(); ++c) {
      // Positions turn into model columns here: with columns 0, 2 and 5 shown and `first` at 1,
      // two values go to columns 2 and 5.
      placement.cells.push_back(
          {start.row() + static_cast<int>(r), columns[first + c], rows[r][c]});
    }
  }
  return placement;
}

QString CellPlace(const QAbstractItemModel& model, int row, int column) {
  return QStringLiteral("第 %1 行“%2”列")
      .arg(row + 1)
      .arg(model.headerData(column, Qt::Horizontal).toString());
}

void WarnEditRefused(QWidget* parent, const QString& place, const QString& text,
                     const QString& why) {
  MessageBox::Warn(parent,
                   QStringLiteral("没有存入任何内容。%1的“%2”不能存入：%3").arg(place, text, why));
}

QString FirstMisfit(const QTableView& view, const TypedCellStore& store,
                    const std::vector<TypedCell>& cells, const QString& action) {
  for (const TypedCell& cell : cells) {
    const QString why = store.CellMisfit(cell.row, cell.column, cell.text);
    if (why.isEmpty()) continue;
    // All four texts go into one arg call, so a "%1" inside a cell's text is not taken for a
    // placeholder.
    return QStringLiteral("%1的“%2”不能%3：%4")
        .arg(CellPlace(*view.model(), cell.row, cell.column), cell.text, action, why);
  }
  return {};
}

bool PasteIntoGrid(QTableView& view) {
  TypedCellStore* store = CellStoreOf(view);
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  if (store == nullptr || mime == nullptr || !mime->hasText()) return false;
  const CellRows rows = FromTabSeparatedText(mime->text());
  if (rows.isEmpty()) return false;
  // The open edit's value is stored before the paste, so it cannot land on top of the pasted cells
  // later.
  EndOpenEdit(view);
  const PastePlacement placement = PlacePastedRows(view, rows);
  QString problem = placement.problem;
  if (problem.isEmpty())
    problem = FirstMisfit(view, *store, placement.cells, QStringLiteral("粘贴"));
  if (!problem.isEmpty()) {
    MessageBox::Warn(&view, QStringLiteral("没有粘贴任何内容。%1").arg(problem));
    return false;
  }
  return store->StoreTypedCells(placement.cells, QStringLiteral("粘贴"));
}

bool CutSelectedCells(QTableView& view) {
  TypedCellStore* store = CellStoreOf(view);
  const QList<int> rows = SelectedRows(view);
  if (store == nullptr || rows.isEmpty()) return false;
  EndOpenEdit(view);
  // The copy comes before the emptying, and when it fails the cells keep their values.
  if (!CopySelectedCells(view)) return false;
  std::vector<TypedCell> cells;
  const QList<int> columns = ShownColumns(view);
  for (int row : rows) {
    // Whole rows are emptied, even if only one cell of each was selected; columns that are not
    // shown keep their values.
    for (int column : columns) cells.push_back({row, column, store->EmptiedText(row, column)});
  }
  store->StoreTypedCells(cells, QStringLiteral("剪切"));
  return true;
}

}  // namespace common
