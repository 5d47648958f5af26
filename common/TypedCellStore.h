#pragma once

#include <QString>
#include <vector>

namespace common {

// A value the user gave a cell in display form (pasted, typed into the find bar's replace box),
// by the model's row and column.
struct TypedCell {
  int row = 0;
  int column = 0;
  QString text;
};

// What a grid's model offers to paste, cut and replace: each value is checked against its column
// before anything is stored, and the whole batch is stored as one undoable step.
class TypedCellStore {
 public:
  virtual ~TypedCellStore() = default;

  // Why `text` cannot go into the cell (a number column takes numbers, a column showing names
  // takes a name of its category or an id); empty when it fits.
  virtual QString CellMisfit(int row, int column, const QString& text) const = 0;
  // Stores every cell as one step called `name`; a cell given the text it shows keeps its bytes.
  // False when no stored byte changed.
  virtual bool StoreTypedCells(const std::vector<TypedCell>& cells, const QString& name) = 0;
  // What the cell holds once emptied: "0" in a number column, nothing elsewhere.
  virtual QString EmptiedText(int row, int column) const = 0;
};

}  // namespace common
