#pragma once

#include <QString>
#include <vector>

#include "common/SpreadsheetText.h"
#include "common/TypedCellStore.h"

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace common {

// Where pasted rows land: from the current cell down the rows and right through the columns in
// the order the user sees them; rows as wide as the shown columns start at the first one, so
// whole copied rows go back where they came from. `problem` says why the block cannot be placed
// (nothing current, or it runs past the table); the cells are then empty.
struct PastePlacement {
  std::vector<TypedCell> cells;
  QString problem;
};
PastePlacement PlacePastedRows(const QTableView& view, const CellRows& rows);

// Where a cell is, for messages: "第 3 行“攻击”列" (its row and its column's caption).
QString CellPlace(const QAbstractItemModel& model, int row, int column);

// Tells the user that `text`, typed into `place` ("第 3 行“攻击”列", a field's caption), was not
// stored and why; the cell keeps its value.
void WarnEditRefused(QWidget* parent, const QString& place, const QString& text,
                     const QString& why);

// The first cell whose value does not fit its column, as the message that names it ("第 3 行
// “攻击”列的“abc”不能粘贴：..."), `action` being what was tried; empty when every value fits.
QString FirstMisfit(const QTableView& view, const TypedCellStore& store,
                    const std::vector<TypedCell>& cells, const QString& action);

// 粘贴: the clipboard's text (a spreadsheet's cells) into the view's model from the current cell,
// as one step. Every value is checked first; when one does not fit or the block does not fit the
// table, nothing changes and a message box says why. False when nothing was stored.
bool PasteIntoGrid(QTableView& view);

// 剪切: copies the selected rows, then empties their shown cells as one step (number columns get
// 0). False when nothing is selected.
bool CutSelectedCells(QTableView& view);

// An open in-place edit of `view` ends, keeping its value, before cells change under it.
void EndOpenEdit(QTableView& view);

// The model of `view` as a store of typed cells, or null.
TypedCellStore* CellStoreOf(const QTableView& view);

}  // namespace common
