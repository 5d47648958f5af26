/*
 * Presents a document's records or texts to Qt views as a table and turns edits into undoable
 * steps. Painting goes from data() through ShownText to the document, so the cells hold no copies.
 * Typed or pasted values are first checked by CellMisfit or EditMisfit, then converted to stored
 * bytes, and reach the document through StoreCells; ChangeAllTexts is the second way in, for a
 * change of every text at once. Both record the old bytes, change the document, and push the
 * finished command onto the undo stack. EntryAt decides for these paths whether a cell has an
 * entry behind it.
 */
#include "newer/ui/DocumentTableModel.h"

#include <QTextDocument>
#include <QUndoStack>
#include <memory>

#include "common/CellCopy.h"
#include "common/GbkText.h"
#include "common/LineBreakEscapes.h"
#include "common/LostCharacters.h"
#include "common/ShownCellText.h"
#include "newer/data/SIniData.h"
#include "newer/data/StoredEdit.h"
#include "newer/data/ValueReadBack.h"
#include "newer/ui/EditCommands.h"
#include "platform/CodePage.h"
#include "platform/Decimal.h"

namespace pelkini {

// Only a reference to the view's columns is kept, so the vector has to outlive the model. A change
// in it reaches the header only through SetHeader or RefreshCaptions.
DocumentTableModel::DocumentTableModel(const std::vector<SViewColumn>& columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns) {}

void DocumentTableModel::SetRowCount(int count) {
  // With the same count a repaint is enough. A reset would make attached views drop their
  // selection and current cell.
  if (count == m_nRowCount) {
    RefreshAll();
    return;
  }
  beginResetModel();
  m_nRowCount = count;
  endResetModel();
}

void DocumentTableModel::SetHeader(bool centred) {
  beginResetModel();
  m_bCentred = centred;
  // The count is taken over here, inside the reset, because Qt needs to be told before a model's
  // shape changes. Columns added to the vector later stay out of the table until the next call.
  m_nColumnCount = static_cast<int>(m_columns.size());
  m_captions.clear();
  for (const SViewColumn& column : m_columns)
    m_captions.append(common::GbkToQString(column.caption));
  endResetModel();
}

void DocumentTableModel::RefreshCaptions() {
  // Bounded by both counts, since the vector may have changed size since SetHeader. Captions
  // beyond the shorter one stay as they were.
  for (int i = 0; i < m_nColumnCount && i < static_cast<int>(m_columns.size()); ++i) {
    m_captions[i] = common::GbkToQString(m_columns[static_cast<size_t>(i)].caption);
  }
  if (m_nColumnCount > 0) emit headerDataChanged(Qt::Horizontal, 0, m_nColumnCount - 1);
}

void DocumentTableModel::RefreshAll() {
  // The last index is count - 1, so an empty table would give invalid corners; it has nothing to
  // repaint anyway.
  if (m_nRowCount > 0 && m_nColumnCount > 0) {
    emit dataChanged(index(0, 0), index(m_nRowCount - 1, m_nColumnCount - 1), {Qt::DisplayRole});
  }
}

std::string DocumentTableModel::CellDisplayText(int row, int column) const {
  if (!m_pData || column < 0 || column >= m_nColumnCount || row < 0 || row >= m_nRowCount) {
    return {};
  }
  const SViewColumn& info = m_columns[static_cast<size_t>(column)];
  const bool textTable = m_pData->kind != 1;
  // Conversion applies to each column of a text table but, in a data file, only to columns without
  // a category. A category cell's text is returned just as CellText gives it, whatever the
  // language.
  if (m_nLanguage != 0 && (textTable || info.category == 0)) {
    const std::string stored = m_pData->CellText(row, info.key, info.category, column);
    return m_pData->ToDisplayText(stored, 1);
  }
  return m_pData->CellText(row, info.key, info.category, column);
}

// The pointer leads into the document itself, which lets callers measure a huge value without
// copying it. In a text table column 1 gives the value, column 2 the comment, and column 0 null,
// so callers have to handle an id cell separately.
const std::string* DocumentTableModel::StoredField(int row, int column) const {
  const newer::SText* entry = EntryAt(row, column);
  if (!entry) return nullptr;
  if (m_pData->kind == newer::SIniData::kDataFile) return &entry->value;
  return column == 1 ? &entry->value : column == 2 ? &entry->comment : nullptr;
}

QString DocumentTableModel::ShownText(int row, int column) const {
  const std::string* field = StoredField(row, column);
  // Ids and cells without an entry have no stored field to cut, so they take the ordinary path.
  if (!field) return common::ShownCellText(CellDisplayText(row, column));
  const SViewColumn& info = m_columns[static_cast<size_t>(column)];
  const bool textTable = m_pData->kind != newer::SIniData::kDataFile;
  // Only the start of a huge value is copied and converted: a cell shows no more of it.
  const std::string_view start = common::ShownCellBytes(*field);
  // A category cell holding a number shows a name, else its value unconverted.
  if (!textTable && info.category != 0) {
    // Equal sizes mean that nothing was cut off, so the whole value is cheap to look up. A longer
    // value takes that path only if its start reads as a nonzero number; otherwise its start is
    // shown as it is.
    if (start.size() == field->size() || platform::AtoI(start) != 0)
      return common::ShownCellText(CellDisplayText(row, column));
    return common::ShownCellText(start);
  }
  if (m_nLanguage == 0) return common::ShownCellText(start);
  if (start.size() == field->size())
    return common::ShownCellText(m_pData->ToDisplayText(*field, 1));
  return common::ShownCellText(m_pData->ToDisplayText(std::string(start), 1));
}

std::string DocumentTableModel::CellStoredText(int row, int column) const {
  if (!m_pData || column < 0 || column >= m_nColumnCount || row < 0 || row >= m_nRowCount) {
    return {};
  }
  // Passing 0 as the category gets the stored number of a category cell instead of the name shown
  // for it.
  return m_pData->CellText(row, m_columns[static_cast<size_t>(column)].key, 0, column);
}

std::string DocumentTableModel::CellEditText(int row, int column) const {
  const std::string stored = CellStoredText(row, column);
  return m_nLanguage != 0 ? m_pData->ToDisplayText(stored, 1) : stored;
}

// Null means that the cell cannot be edited: flags, the misfit checks and the storing methods all
// rely on this. The row is checked against the document's own list as well as m_nRowCount, because
// the two are set separately and can differ. In a data file the lookup is by the column's key, so
// a record lacking that key can also give null.
newer::SText* DocumentTableModel::EntryAt(int row, int column) const {
  if (!m_pData || column < 0 || column >= m_nColumnCount || row < 0 || row >= m_nRowCount) {
    return nullptr;
  }
  if (m_pData->kind == newer::SIniData::kDataFile) {
    if (row >= m_pData->recordRows.GetCount()) return nullptr;
    return m_pData->recordRows.ItemAt(row)->FindEntry(m_columns[static_cast<size_t>(column)].key,
                                                      column);
  }
  // A text table's columns are an entry's id, text and note.
  if (column > 2 || row >= m_pData->textRows.GetCount()) return nullptr;
  return m_pData->textRows.ItemAt(row);
}

// The order matters: the journal is told first, each entry is remembered before its cell is
// written, and Finish runs after the sort so that the new order belongs to the same step. Stores
// without an entry are skipped.
bool DocumentTableModel::StoreCells(const std::vector<SCellStore>& stores, const QString& text,
                                    bool sortFile) {
  if (!m_pData) return false;
  auto command = std::make_unique<StoredBytesCommand>(*m_pData, text);
  if (m_pJournal) m_pJournal->BeforeChange();
  command->SetJournal(m_pJournal);
  // Has to come before the first write and the sort, as it copies the order that undo will bring
  // back.
  if (sortFile) command->RememberFileOrder();
  for (const SCellStore& store : stores) {
    newer::SText* entry = EntryAt(store.row, store.column);
    if (!entry) continue;
    // Two stores may hit the same entry, such as the value and comment of one text; the command
    // keeps only the first copy, which holds the bytes from before the step.
    command->RememberEntry(entry, m_pData->kind == newer::SIniData::kDataFile
                                      ? m_pData->recordRows.ItemAt(store.row)
                                      : nullptr);
    m_pData->SetCell(store.row, m_columns[static_cast<size_t>(store.column)].key, store.stored,
                     store.column);
  }
  if (sortFile && !m_columns.empty()) {
    m_pData->SortByKey(m_pData->kind == newer::SIniData::kDataFile ? m_columns[0].key
                                                                   : std::string("No"));
  }
  // Storing the bytes already there leaves nothing to undo, so the command is dropped and no step
  // appears.
  if (!command->Finish()) return false;
  for (const SCellStore& store : stores) {
    const QModelIndex cell = index(store.row, store.column);
    if (cell.isValid()) emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
  }
  if (m_pUndoStack) {
    // The stack takes ownership and calls redo at once. That writes the same bytes again, which is
    // harmless, and is what reports the step to the journal.
    m_pUndoStack->push(command.release());
  } else {
    RefreshAll();
  }
  return true;
}

// A nonzero result also guarantees that m_pApp is set, which CategoryValue and CategoryMisfit
// depend on. Without the term texts a category column is handled as a plain one.
int32_t DocumentTableModel::ShownCategory(int column) const {
  if (!m_pData || !m_pApp || !m_pApp->m_pTermText || m_pData->kind != newer::SIniData::kDataFile ||
      column < 0 || column >= static_cast<int>(m_columns.size()))
    return 0;
  return m_columns[static_cast<size_t>(column)].category;
}

bool DocumentTableModel::TakesLineBreaks(int column) const {
  return m_pData && m_pData->kind == newer::SIniData::kTextTable && column > 0;
}

std::string DocumentTableModel::TypedBytes(int column, const QString& text) const {
  if (!TakesLineBreaks(column)) return common::QStringToGbk(text);
  // A text keeps its line breaks as "\n", as the multi-line editor stores them.
  QString escaped = text;
  // The pair has to go first; otherwise its two characters would become two breaks. A carriage
  // return between a and b, with or without a line feed after it, ends as a, backslash, n, b.
  escaped.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  escaped.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  escaped.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
  return common::QStringToGbk(escaped);
}

bool DocumentTableModel::IsIdColumn(int column) const {
  return m_pData && m_pData->kind == newer::SIniData::kTextTable && column == 0;
}

// Call only with a slot from ShownCategory. Empty text and 无 give 0, and a whole number is
// accepted without checking that the category has such an entry; only other text is looked up by
// name.
std::optional<QString> DocumentTableModel::CategoryValue(int32_t slot, const QString& text) const {
  if (text.isEmpty() || text == QStringLiteral("无")) return QStringLiteral("0");
  if (platform::IsWholeNumber(text.toStdString())) return text.trimmed();
  const std::optional<int32_t> value =
      newer::CategoryValueNamed(*m_pApp, slot, common::QStringToGbk(text));
  if (!value) return std::nullopt;
  return QString::number(*value);
}

QString ReadBackMisfit(const QString& text, bool textTableText) {
  // A text keeps its line breaks as "\n".
  const newer::ValueFaults faults =
      textTableText ? newer::TextFaults(common::QStringToGbk(common::EscapesFromLineBreaks(text)))
                    : newer::DataValueFaults(common::QStringToGbk(text));
  // One fault is reported at a time, in this order: a text with both a comment sign and a line
  // break is told about the comment sign first.
  if (faults.commentSign) return QStringLiteral("“;”在文件中开始注释，其后的内容再次读入时会丢失");
  if (faults.lineBreak) return QStringLiteral("数据文件的值不能换行");
  if (faults.blank) return QStringLiteral("数据文件的值不能含空格，再次读入时空格会被去掉");
  return {};
}

QString DocumentTableModel::CategoryMisfit(int32_t slot) const {
  // The name array is read only for slots 1 to kCategorySlots - 1; any other slot is shown by its
  // number.
  const QString category = slot > 0 && slot < newer::SAppState::kCategorySlots
                               ? common::GbkToQString(m_pApp->m_strCategoryName[slot])
                               : QString::number(slot);
  return QStringLiteral("既不是编号，也不是TermText中%1类的名称").arg(category);
}

QString DocumentTableModel::CellMisfit(int row, int column, const QString& text) const {
  // Text equal to what the cell already shows is accepted before any other check, because
  // StoreTypedCells leaves such a cell alone. A category name that is already shown therefore
  // passes without a lookup.
  if (text == common::GbkToQString(CellDisplayText(row, column))) return {};
  if (!EntryAt(row, column)) return QStringLiteral("此记录没有这一项");
  if (IsIdColumn(column))
    return platform::IsWholeNumber(text.toStdString()) ? QString()
                                                       : QStringLiteral("此列只接受整数");
  if (const int32_t slot = ShownCategory(column))
    return CategoryValue(slot, text) ? QString() : CategoryMisfit(slot);
  if (QString why = ReadBackMisfit(text, TakesLineBreaks(column)); !why.isEmpty()) return why;
  std::vector<std::string> lost;
  // Without a display language there is no conversion that could lose characters, so the list
  // stays empty and the text is judged by itself.
  if (m_nLanguage != 0)
    lost = newer::ToStoredEdit(CellStoredText(row, column), TypedBytes(column, text)).lost;
  return common::UnstorableCharacters(text, lost);
}

QString DocumentTableModel::EditMisfit(int row, int column, const QString& text) const {
  if (!EntryAt(row, column) || IsIdColumn(column)) return {};
  // Empty text is let through here, and EditedValue hands it on as empty, whereas CategoryValue
  // alone would make it 0.
  if (const int32_t slot = ShownCategory(column))
    return text.isEmpty() || CategoryValue(slot, text) ? QString() : CategoryMisfit(slot);
  return ReadBackMisfit(text, TakesLineBreaks(column));
}

QString DocumentTableModel::EditedValue(int column, const QString& text) const {
  const int32_t slot = ShownCategory(column);
  if (slot == 0 || text.isEmpty()) return text;
  // A text that is no value of the category comes back unchanged; EditMisfit is the method that
  // reports it.
  return CategoryValue(slot, text).value_or(text);
}

QString DocumentTableModel::EmptiedText(int row, int column) const {
  if (ShownCategory(column) != 0 || IsIdColumn(column)) return QStringLiteral("0");
  const std::string stored = CellStoredText(row, column);
  // The stored bytes decide, not the shown ones: a plain cell storing 125 is emptied to 0, one
  // storing a word to nothing.
  return platform::IsWholeNumber(stored) ? QStringLiteral("0") : QString();
}

// All values are worked out before the first write, so the cells go in as one step. Cells that
// cannot take their value are skipped silently; callers wanting a reason ask CellMisfit
// beforehand.
bool DocumentTableModel::StoreTypedCells(const std::vector<common::TypedCell>& cells,
                                         const QString& name) {
  std::vector<SCellStore> stores;
  bool firstColumn = false;
  for (const common::TypedCell& cell : cells) {
    // Pasting back what a cell shows must not rewrite it, since its stored bytes may differ from
    // the shown text, as a category number does from its name.
    if (!EntryAt(cell.row, cell.column) ||
        cell.text == common::GbkToQString(CellDisplayText(cell.row, cell.column)))
      continue;
    std::string typed;
    if (const int32_t slot = ShownCategory(cell.column)) {
      const std::optional<QString> value = CategoryValue(slot, cell.text);
      if (!value) continue;
      typed = common::QStringToGbk(*value);
    } else {
      typed = TypedBytes(cell.column, cell.text);
    }
    const std::string before = CellStoredText(cell.row, cell.column);
    // Only what the value adds or replaces is converted: the rest keeps its stored bytes.
    std::string stored = m_nLanguage != 0 ? newer::ToStoredEdit(before, typed).stored : typed;
    // Different shown text can still lead to the same stored bytes, for example a category's
    // number typed over its name.
    if (stored == before) continue;
    // Only a changed first column can alter the file's order, so other edits skip the sort.
    firstColumn = firstColumn || cell.column == 0;
    stores.push_back({cell.row, cell.column, std::move(stored)});
  }
  return !stores.empty() && StoreCells(stores, name, firstColumn);
}

// `change` has to edit the strings where they are: the command holds pointers to entries and their
// fields, which removing an entry would leave dangling.
bool DocumentTableModel::ChangeAllTexts(const QString& text, const QString& label,
                                        const std::function<void(newer::SIniData&)>& change,
                                        const LongWorkRunner& run) {
  if (!m_pData) return false;
  auto command = std::make_unique<StoredBytesCommand>(*m_pData, text);
  bool changed = false;
  // The texts before, the change, what it left and its journal record all go over the whole
  // document: they run together in `run`, where a large document's work leaves the window alone.
  run(label, [this, &command, &change, &changed] {
    if (m_pJournal) m_pJournal->BeforeChange();
    command->SetJournal(m_pJournal);
    // Only texts beyond ASCII change in a conversion between the two scripts, so only they are
    // kept: a large file's numbers cost nothing.
    for (newer::SItem* section : m_pData->sections.Items()) {
      // In a data file each section is a record and is kept with its changes; a text table's
      // entries have none, hence null.
      newer::SItem* record = m_pData->kind == newer::SIniData::kDataFile ? section : nullptr;
      for (newer::SText* entry : section->entries.Items()) {
        for (std::string* field : {&entry->key, &entry->value, &entry->comment}) {
          if (!platform::IsAscii(*field)) command->RememberField(entry, record, field);
        }
      }
    }
    change(*m_pData);
    changed = command->Finish();
    // Reporting to the journal here keeps it off the window's thread when `run` uses a worker, and
    // makes the redo that push triggers do nothing.
    if (changed) command->JournalNow();
  });
  if (!changed) return false;
  // Set before the push, after which the stack owns the command. Later undo and redo then go
  // through `run` as well.
  command->SetLongWork(run);
  if (m_pUndoStack) {
    m_pUndoStack->push(command.release());
  } else {
    RefreshAll();
  }
  return true;
}

int DocumentTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a flat table have no children.
  return parent.isValid() ? 0 : m_nRowCount;
}

int DocumentTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_nColumnCount;
}

QVariant DocumentTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::EditRole) return common::GbkToQString(CellEditText(index.row(), index.column()));
  if (role == kStoredRole) {
    const std::string stored = CellStoredText(index.row(), index.column());
    // Handed over as a byte array so that the exact bytes survive; a string would pass through a
    // text conversion.
    return QByteArray(stored.data(), static_cast<qsizetype>(stored.size()));
  }
  if (role == Qt::DisplayRole) return ShownText(index.row(), index.column());
  if (role == common::kTooLongToEditRole) {
    const std::string* field = StoredField(index.row(), index.column());
    // An id cell has no stored field and so never counts as too long.
    return field != nullptr && common::TooLongToEdit(*field);
  }
  if (role == common::kFullTextRole) {
    return common::GbkToQString(CellDisplayText(index.row(), index.column()));
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(m_bCentred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
  }
  if (role == Qt::ToolTipRole && m_textFits) {
    // Asked only while the pointer rests on a cell, never at a paint.
    const QString shown = ShownText(index.row(), index.column());
    // No tip is offered where the cell already shows its text whole. The tip uses the same
    // shortened text as the cell, so a huge value is not converted in full for it.
    if (shown.isEmpty() || m_textFits(index, shown)) return {};
    // As a paragraph, so that a long text wraps instead of running off the screen.
    return Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal);
  }
  return {};
}

Qt::ItemFlags DocumentTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && EntryAt(index.row(), index.column())) flags |= Qt::ItemIsEditable;
  return flags;
}

// Category names are not looked up here: text for Qt::EditRole should already have gone through
// EditedValue. The result is false also when the bytes stay the same.
bool DocumentTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_pData) return false;
  if (role != Qt::EditRole && role != kStoredRole) return false;
  std::string stored;
  if (role == kStoredRole) {
    const QByteArray bytes = value.toByteArray();
    stored.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  } else {
    stored = common::QStringToGbk(value.toString());
    // Only what was typed is converted: the rest keeps its stored bytes.
    if (m_nLanguage != 0) {
      stored = newer::ToStoredEdit(CellStoredText(index.row(), index.column()), stored).stored;
    }
  }
  // An edit in column 0 also re-sorts the file, within the same undo step.
  return StoreCells({{index.row(), index.column(), std::move(stored)}},
                    EditStepName(index.column()), index.column() == 0);
}

QString DocumentTableModel::EditStepName(int column) const {
  return QStringLiteral("编辑 %1").arg(headerData(column, Qt::Horizontal).toString());
}

QVariant DocumentTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headers, and columns without a caption yet, get Qt's default, which numbers from 1:
  // section 0 shows 1.
  if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) return m_captions[section];
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(m_bCentred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
  }
  return {};
}

}  // namespace pelkini
