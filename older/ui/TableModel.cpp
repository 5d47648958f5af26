/*
 * Presents the records of one data file as a grid and turns typed text back into stored bytes. For
 * reading, ValueAt finds the bytes and ValueText makes them into a category name or display text.
 * For writing, StoredValue works out the new bytes, the changes are gathered into one
 * CellEditStep, and pushing it on history_ carries it out through StoreBytes. The row count,
 * column count and headers are copies taken by Reload, so it has to run again after the table is
 * loaded anew.
 */
#include "older/ui/TableModel.h"

#include <QUndoStack>
#include <algorithm>
#include <cstdint>

#include "common/CellCopy.h"
#include "common/GbkText.h"
#include "common/GridEditing.h"
#include "common/LostCharacters.h"
#include "common/ShownCellText.h"
#include "common/grid/CListCtrlEx.h"
#include "older/data/TextConvert.h"
#include "older/data/ValueReadBack.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/CategoryTable.h"
#include "older/ui/CellValue.h"
#include "older/ui/EditCommands.h"
#include "platform/Decimal.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini {
namespace {

// Ids of special-attack names run to 199: higher values repeat the names from 101 on.
int64_t WrapSuperAttack(int64_t value) { return value > 100 ? value % 100 + 100 : value; }

}  // namespace

// The undo stack is a child of the model, so Qt deletes it along with the model.
TableModel::TableModel(COrvoINIApp& app, older::SIniFile& table, QObject* parent)
    : QAbstractTableModel(parent), app_(app), table_(table), history_(new QUndoStack(this)) {
  Reload();
}

// A cell has no children, so a valid parent gives 0, as Qt expects of a flat table.
int TableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return ShownText(index.row(), index.column());
    case common::kTooLongToEditRole: {
      const std::string* value = ValueAt(index.row(), index.column());
      return value != nullptr && common::TooLongToEdit(*value);
    }
    case common::kFullTextRole:
      return CellText(index.row(), index.column(), true);
    // Raw and edit text leave out the name lookup, so an editor opens a category column on its
    // number while the grid shows the name.
    case common::kRawTextRole:
    case Qt::EditRole:
      return CellText(index.row(), index.column(), false);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
      return {};
  }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
  if (role == Qt::DisplayRole) return headers_[section];
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

// Checks first, then stores: a text that would not read back is refused with a reason, and for
// characters that cannot be stored MayStoreWithout decides whether to go on. A false return means
// the cell was not touched.
bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const QString text = value.toString();
  // Null when the model's parent is not a widget; the messages then have no parent window.
  auto* window = qobject_cast<QWidget*>(QObject::parent());
  if (const QString why = EditMisfit(index.column(), text); !why.isEmpty()) {
    common::WarnEditRefused(window, common::CellPlace(*this, index.row(), index.column()), text,
                            why);
    return false;
  }
  if (!common::MayStoreWithout(window, LostCharacters(index.row(), index.column(), text)))
    return false;
  return SetCellValue(index.row(), index.column(), text);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Without ItemIsEditable Qt's own edit triggers open no editor. setData does not look at the
  // flags and still takes edits.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// The pointer leads into the record itself, so it must not be kept across a change to the records
// or their values. Null stands for a cell outside the table.
const std::string* TableModel::ValueAt(int row, int column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
  const older::SItem& record = *table_.records.GetAt(row);
  // A record may hold fewer values than the table has columns; the cells beyond its end count as
  // absent.
  if (static_cast<size_t>(column) >= record.values.size()) return nullptr;
  return &record.values[static_cast<size_t>(column)];
}

// Until the text table is loaded there are no names to show, so a category column then behaves
// like a plain column everywhere in this class. A category number out of range does the same.
int TableModel::ShownCategory(int column) const {
  const older::SColumnSet& columns = table_.columns;
  if (!app_.TextTableLoaded() || column < 0 ||
      static_cast<size_t>(column) >= columns.categories.size())
    return kNoCategory;
  const int category = columns.categories[static_cast<size_t>(column)];
  return category > kNoCategory && category < kCategoryCount ? category : kNoCategory;
}

QString TableModel::CellText(int row, int column, bool useCategory) const {
  const std::string* value = ValueAt(row, column);
  if (value == nullptr) return {};
  return ValueText(*value, column, useCategory);
}

QString TableModel::ShownText(int row, int column) const {
  const std::string* value = ValueAt(row, column);
  if (value == nullptr || value->size() <= common::kShownCellBytes)
    return common::ShownCellText(CellText(row, column, true));
  // Only the start of a huge value is converted: a cell shows no more of it.
  const std::string start(common::ShownCellBytes(*value));
  return common::ShownCellText(ValueText(start, column, true));
}

QString TableModel::ValueText(const std::string& value, int column, bool useCategory) const {
  const int category = useCategory ? ShownCategory(column) : kNoCategory;
  if (category != kNoCategory) {
    int64_t number = platform::AtoI(value);
    // An empty value stays blank, while a value that reads as 0 shows the name for none.
    if (number == 0) return value.empty() ? QString() : NoneName();
    // A stored 250 becomes 250 % 100 + 100 = 150 and so shows the same name as 150; 100 and below
    // stay as they are.
    if (category == kSuperAttackCategory) number = WrapSuperAttack(number);
    // The sum is made in 64 bits so that a huge stored number cannot overflow; an id that does not
    // fit in 32 bits shows nothing.
    const int64_t id = CategoryAt(category).startId + number;
    if (id < INT32_MIN || id > INT32_MAX) return {};
    return app_.DisplayTextOf(static_cast<int32_t>(id));
  }
  return app_.DisplayText(value);
}

// A column with no recorded kind counts as an integer column.
int32_t TableModel::ColumnKind(int column) const {
  const older::SColumnSet& columns = table_.columns;
  return column >= 0 && static_cast<size_t>(column) < columns.kinds.size()
             ? columns.kinds[static_cast<size_t>(column)]
             : kIntegerColumn;
}

std::string TableModel::TypedValue(int column, const QString& text) const {
  return NormaliseCellValue(common::QStringToGbk(text), ColumnKind(column));
}

// The order matters: a whole number is taken as an id before any name is compared, so "12" means
// id 12 even if some name reads "12". Names are compared in display form, the form in which the
// user sees them, and the first match is taken.
std::optional<QString> TableModel::CategoryValue(int category, const QString& text) const {
  if (text.isEmpty() || text == NoneName()) return QStringLiteral("0");
  if (platform::IsWholeNumber(common::QStringToGbk(text))) return text.trimmed();
  std::optional<QString> value;
  older::ForEachCategoryName(app_.TextTable(), CategoryAt(category),
                             [&](int32_t v, std::string_view name) {
                               if (app_.DisplayText(std::string(name)) != text) return true;
                               value = QString::number(v);
                               return false;
                             });
  return value;
}

// Reports one fault at a time, in this order. The blank at the end matters only in text columns.
QString TableModel::ReadBackMisfit(int column, const QString& text) const {
  const older::ValueFaults faults = older::DataValueFaults(common::QStringToGbk(text));
  if (faults.lineBreak) return QStringLiteral("数据文件的值不能换行");
  if (faults.commentSign) return QStringLiteral("“;”在文件中开始注释，其后的内容再次读入时会丢失");
  // A number column keeps the number the text starts with.
  if (faults.endBlank && ColumnKind(column) == kStringColumn)
    return QStringLiteral("值的末尾不能有空格，再次读入时会被去掉");
  return {};
}

QString TableModel::EditMisfit(int column, const QString& text) const {
  // A number column keeps the number a text starts with, which always reads back.
  return ColumnKind(column) == kStringColumn ? ReadBackMisfit(column, text) : QString();
}

QString TableModel::CellMisfit(int row, int column, const QString& text) const {
  if (ValueAt(row, column) == nullptr) return QStringLiteral("表格中没有这个单元格");
  // Text the cell already shows passes before any other check, so pasting a cell back onto itself
  // works even if its value would fail the checks below.
  if (text == CellText(row, column, true)) return {};
  const int category = ShownCategory(column);
  // The category decides before the column kind does, because a category column accepts names that
  // a number check would refuse.
  if (category != kNoCategory) {
    if (CategoryValue(category, text)) return {};
    return QStringLiteral("既不是编号，也不是TermText中%1类的名称")
        .arg(QString::fromLatin1(CategoryAt(category).name));
  }
  if (QString why = ReadBackMisfit(column, text); !why.isEmpty()) return why;
  const std::string typed = common::QStringToGbk(text);
  // Blank text is let through in number columns, so an empty pasted cell is not an error.
  const bool blank = text.trimmed().isEmpty();
  if (ColumnKind(column) == kIntegerColumn && !blank && !platform::IsWholeNumber(typed))
    return QStringLiteral("此列只接受整数");
  if (ColumnKind(column) == kFloatColumn && !blank && !platform::IsDecimalNumber(typed))
    return QStringLiteral("此列只接受数字");
  // Characters that would be lost are a reason for refusal here, whereas setData puts them to
  // MayStoreWithout.
  return common::UnstorableCharacters(text, LostCharacters(row, column, text));
}

// The text that clearing a cell gives it: empty in a plain text column, "0" in number and category
// columns, where a category cell then shows the name for none.
QString TableModel::EmptiedText(int, int column) const {
  return ColumnKind(column) == kStringColumn && ShownCategory(column) == kNoCategory
             ? QString()
             : QStringLiteral("0");
}

// Compares with the raw display text, not with the category name, so callers holding a name must
// turn it into a number first, as StoreTypedCells does.
std::optional<std::string> TableModel::StoredValue(int row, int column, const QString& text) const {
  const std::string* value = ValueAt(row, column);
  // Display form does not always lead back to the same stored bytes (several Traditional
  // characters share one Simplified form), so a cell given the text it shows keeps its bytes,
  // and an edit converts only what it inserted or replaced.
  if (value == nullptr || text == app_.DisplayText(*value)) return std::nullopt;
  std::string stored =
      older::ToStoredEdit(*value, TypedValue(column, text), app_.SimplifiedEdition()).stored;
  // Different text can still end in the same bytes: "12abc" typed into an integer column holding
  // 12 keeps just the 12. Such an edit makes no undo step.
  if (stored == *value) return std::nullopt;
  return stored;
}

bool TableModel::StoreTypedCells(const std::vector<common::TypedCell>& cells, const QString& name) {
  std::vector<CellChange> changes;
  for (const common::TypedCell& cell : cells) {
    // Several ids can show one name, as 150 and 250 do in a super-attack column. Without this
    // test, giving a cell its own name would replace its id with the first one that matches.
    if (cell.text == CellText(cell.row, cell.column, true)) continue;
    QString text = cell.text;
    if (const int category = ShownCategory(cell.column); category != kNoCategory) {
      const std::optional<QString> value = CategoryValue(category, text);
      // A name that fits no id leaves out this cell only; the others are still stored.
      if (!value) continue;
      text = *value;
    }
    if (std::optional<std::string> stored = StoredValue(cell.row, cell.column, text)) {
      changes.push_back(
          {cell.row, cell.column, *ValueAt(cell.row, cell.column), std::move(*stored)});
    }
  }
  if (changes.empty()) return false;
  // All cells go into one step, so a single undo takes back the whole paste or replacement. push
  // also carries the step out at once.
  history_->push(new CellEditStep(*this, std::move(changes), name));
  return true;
}

// Runs the same conversion as StoredValue, so the characters reported are those the real store
// would lose. Unchanged text converts nothing and loses nothing.
std::vector<std::string> TableModel::LostCharacters(int row, int column,
                                                    const QString& text) const {
  const std::string* value = ValueAt(row, column);
  if (value == nullptr || text == app_.DisplayText(*value)) return {};
  return older::ToStoredEdit(*value, TypedValue(column, text), app_.SimplifiedEdition()).lost;
}

std::optional<std::string> TableModel::StoredBytes(int row, int column) const {
  const std::string* value = ValueAt(row, column);
  if (value == nullptr) return std::nullopt;
  return *value;
}

// Reuses the bounds checks of ValueAt. The cast drops the const added there for readers; table_
// itself is held by a non-const reference.
std::string* TableModel::MutableValueAt(int row, int column) {
  return const_cast<std::string*>(ValueAt(row, column));
}

// True means the cell exists, not that it changed: typing the text already shown returns true and
// adds no step.
bool TableModel::SetCellValue(int row, int column, const QString& text) {
  if (ValueAt(row, column) == nullptr) return false;
  SetColumnValue({row}, column, text,
                 QStringLiteral("编辑 %1").arg(headerData(column, Qt::Horizontal).toString()));
  return true;
}

void TableModel::SetColumnValue(const QList<int>& rows, int column, const QString& text,
                                const QString& name) {
  std::vector<CellChange> changes;
  for (int row : rows) {
    // StoredValue gives nothing for a row outside the table, so ValueAt cannot be null in the
    // body. Each change keeps the old bytes next to the new ones for undo.
    if (std::optional<std::string> stored = StoredValue(row, column, text))
      changes.push_back({row, column, *ValueAt(row, column), std::move(*stored)});
  }
  if (changes.empty()) return;
  history_->push(new CellEditStep(*this, std::move(changes), name));
}

void TableModel::StoreBytes(int row, int column, const std::string& bytes) {
  std::string* value = MutableValueAt(row, column);
  if (value == nullptr) return;
  *value = bytes;
  // Views redraw on this signal, so bytes written past this method would stay unseen until the
  // next refresh.
  const QModelIndex changed = index(row, column);
  emit dataChanged(changed, changed);
}

// The reset calls must enclose every change to the counts and headers, because views drop their
// old indexes on them. The edit history is not cleared here.
void TableModel::Reload() {
  beginResetModel();
  rows_ = table_.records.GetCount();
  // Takes the smaller count so that each column has a caption, and never goes below 0: 10 columns
  // in the table and 8 in the column set give 8.
  columns_ = std::max(0, std::min(table_.columnCount, table_.columns.count));
  headers_.clear();
  for (int i = 0; i < columns_; ++i) {
    headers_.append(common::GbkToQString(table_.columns.captions[static_cast<size_t>(i)]));
  }
  endResetModel();
}

// Changes only the model's copy of the header; the next Reload takes the captions from the table
// again.
void TableModel::SetHeaderText(int column, const QString& text) {
  if (column < 0 || column >= headers_.size()) return;
  headers_[column] = text;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

void TableModel::RefreshAll() {
  // An empty grid has no first or last cell to name in the signal.
  if (rows_ == 0 || columns_ == 0) return;
  emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

}  // namespace orvoini
