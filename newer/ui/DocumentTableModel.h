#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/TypedCellStore.h"
#include "newer/ui/EditCommands.h"
#include "newer/ui/ViewColumn.h"

class QUndoStack;

namespace newer {
struct SAppState;
class SIniData;
struct SText;
}  // namespace newer

namespace pelkini {

class StepJournal;

// Exact stored bytes for one cell of the view.
struct SCellStore {
  int row = 0, column = 0;
  std::string stored;
};

// Why `text`, typed as a data-file value (`textTableText` false) or as a text table's text or
// note with its line breaks, would not come back from the file as it was stored; empty when it
// would.
QString ReadBackMisfit(const QString& text, bool textTableText);

// The list of a document view: rows and columns as the view built them, every cell's text asked
// from the document's model when it is drawn; nothing is copied. Every change of the document
// goes through here as one step on the document's undo stack.
class DocumentTableModel : public QAbstractTableModel, public common::TypedCellStore {
  Q_OBJECT

 public:
  DocumentTableModel(const std::vector<SViewColumn>& columns, QObject* parent = nullptr);

  // Qt::EditRole reads and writes a cell's stored value in display form (ids stay numbers);
  // kStoredRole its exact stored bytes.
  static constexpr int kStoredRole = Qt::UserRole;

  void SetData(newer::SIniData* data) { m_pData = data; }
  // The category table and text table that category columns take names from.
  void SetApp(newer::SAppState* app) { m_pApp = app; }
  void SetUndoStack(QUndoStack* stack) { m_pUndoStack = stack; }
  QUndoStack* UndoStack() const { return m_pUndoStack; }
  // Where every step is journalled (null: nowhere).
  void SetJournal(StepJournal* journal) { m_pJournal = journal; }
  // Tells whether a cell's text shows whole at the cell's width; cells that cut it offer the
  // whole text as their tool tip.
  using TextFits = std::function<bool(const QModelIndex&, const QString&)>;
  void SetTextFits(TextFits fits) { m_textFits = std::move(fits); }
  void SetLanguage(int language) { m_nLanguage = language; }
  int Language() const { return m_nLanguage; }
  // The list's item count; a changed count rebuilds the rows.
  void SetRowCount(int count);
  // The column captions and alignment the header shows, taken from the view's columns.
  void SetHeader(bool centred);
  void RefreshCaptions();
  // Every visible cell asks for its text again.
  void RefreshAll();

  // The text a cell shows, GBK display bytes.
  std::string CellDisplayText(int row, int column) const;
  // What the cell shows: the start of a huge text, of which only the start is converted.
  QString ShownText(int row, int column) const;
  // The bytes a cell stores, and the same in display form: what its editor shows.
  std::string CellStoredText(int row, int column) const;
  std::string CellEditText(int row, int column) const;

  // Stores `stores` as one step named `text`. With `sortFile` the file is then written in the
  // order of its first column, in the same step. False when no byte changed.
  // The undo step's name of an edit in `column`: "编辑 " and the column's caption.
  QString EditStepName(int column) const;
  bool StoreCells(const std::vector<SCellStore>& stores, const QString& text,
                  bool sortFile = false);
  // A change of the whole document's texts (`change` edits the model in place) as one step. The
  // step, its undo and its redo run through `run`; the change shows `label` meanwhile.
  bool ChangeAllTexts(const QString& text, const QString& label,
                      const std::function<void(newer::SIniData&)>& change,
                      const LongWorkRunner& run);

  // Pasted and replaced values: a category column takes a name of its category, 无 or an id, and
  // a text table's id column takes whole numbers.
  QString CellMisfit(int row, int column, const QString& text) const override;
  bool StoreTypedCells(const std::vector<common::TypedCell>& cells, const QString& name) override;
  // Why `text`, left in the cell's in-place editor, cannot be stored; empty when it can. The
  // editor shows a category column's stored number; it also takes a name of the category, 无 or
  // nothing. A text table's id is stored as the number it starts with.
  QString EditMisfit(int row, int column, const QString& text) const;
  // What such an edit stores in display form: in a category column, the value of a name or 无.
  QString EditedValue(int column, const QString& text) const;
  // A cell holding a number is emptied to 0, a category cell to 无.
  QString EmptiedText(int row, int column) const override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const std::vector<SViewColumn>& m_columns;
  newer::SText* EntryAt(int row, int column) const;
  // The stored text a cell shows (an entry's value or note), or null for an id or no entry.
  const std::string* StoredField(int row, int column) const;
  // The category slot whose names the column shows, or 0.
  int32_t ShownCategory(int column) const;
  bool IsIdColumn(int column) const;
  // A text table's texts and notes take line breaks, stored as "\n".
  bool TakesLineBreaks(int column) const;
  std::string TypedBytes(int column, const QString& text) const;
  // The number a category column keeps for a shown name, 无 or an id; nullopt for anything else.
  std::optional<QString> CategoryValue(int32_t slot, const QString& text) const;
  // Why a text is no value of the category.
  QString CategoryMisfit(int32_t slot) const;

  newer::SIniData* m_pData = nullptr;
  newer::SAppState* m_pApp = nullptr;
  QUndoStack* m_pUndoStack = nullptr;
  StepJournal* m_pJournal = nullptr;
  int m_nLanguage = 0;
  int m_nRowCount = 0;
  int m_nColumnCount = 0;
  bool m_bCentred = true;
  QStringList m_captions;
  TextFits m_textFits;
};

}  // namespace pelkini
