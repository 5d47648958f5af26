/*
 * Shows one table file as a grid page and carries its edits to disk. Fill loads the file into
 * table_, which the model presents to the grid; Save writes table_ back and marks the model's undo
 * history clean, so unsaved work is measured from there. loaded_ keeps the file version last read
 * or saved, for telling whether the file has changed on disk since. Name and description texts
 * belong to the application's text table instead and are changed through the application.
 */
#include "older/ui/CEditDialog.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "common/DocumentJournal.h"
#include "common/GbkText.h"
#include "common/GridEditing.h"
#include "common/LineBreakEscapes.h"
#include "common/LongWork.h"
#include "common/LostCharacters.h"
#include "common/MessageBox.h"
#include "common/grid/CListCtrlEx.h"
#include "older/data/ColumnCaptions.h"
#include "older/data/TextConvert.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/CStringDialog.h"
#include "older/ui/CSubItemEditDialog.h"
#include "older/ui/CategoryTable.h"
#include "older/ui/ChangeJournal.h"
#include "older/ui/EditCommands.h"
#include "older/ui/TableModel.h"
#include "platform/Decimal.h"
#include "platform/FileStamp.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini {
namespace {

constexpr int kColumnWidth = 80;
constexpr int kMinimumRowHeight = 16;
constexpr int32_t kSuperAttackNameBase = 23000;

}  // namespace

CEditDialog::CEditDialog(COrvoINIApp& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName(QString::number(kTemplateId));
  table_.settingsPath = app_.Settings().Path();
  grid_ = new common::CListCtrlEx(this);
  grid_->setObjectName(QString::number(kListId));
  model_ = new TableModel(app_, table_, this);
  journal_ = new common::DocumentJournal(JournalProgram(), this);
  model_->SetJournal(journal_);
  grid_->setModel(model_);
  grid_->CreateEditors();
  grid_->EditBox()->setFont(font());
  grid_->EditBox()->installEventFilter(this);
  grid_->setShowGrid(true);
  grid_->horizontalHeader()->setSectionsMovable(true);
  grid_->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  // The font's height plus 2, but at least 16: a height of 12 gives 14 and is raised to 16, a
  // height of 18 gives 20.
  grid_->SetRowHeight(std::max(kMinimumRowHeight, grid_->fontMetrics().height() + 2));
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);

  menu_ = CreatePopupMenu(ListPopup(), this);
  connect(FindCommand(*menu_, kIdModify), &QAction::triggered, this, &CEditDialog::Modify);
  connect(FindCommand(*menu_, kIdSelectAll), &QAction::triggered, this, &CEditDialog::SelectAll);
  connect(FindCommand(*menu_, kIdString), &QAction::triggered, this, &CEditDialog::EditTexts);
  connect(grid_, &QWidget::customContextMenuRequested, this, &CEditDialog::ShowContextMenu);
  // Unsaved state can change in three ways: a step in the history, a move of its clean mark, or
  // typing in the editor that is not yet in the model. The last is what HasPendingEdit reports.
  connect(model_->History(), &QUndoStack::indexChanged, this, &CEditDialog::ModifiedChanged);
  connect(model_->History(), &QUndoStack::cleanChanged, this, &CEditDialog::ModifiedChanged);
  connect(grid_->EditBox(), &QLineEdit::textChanged, this, &CEditDialog::ModifiedChanged);
}

CEditDialog::~CEditDialog() {
  // The grid is deleted as a child by the base class, after this class's own part is gone, so the
  // editor's late events must not be filtered here.
  grid_->EditBox()->removeEventFilter(this);
  // The history is taken down with the model after this page has stopped being one: its last
  // signals must not reach the page.
  disconnect(model_->History(), nullptr, this, nullptr);
}

bool CEditDialog::Fill(const std::string& path) {
  // Read before the file: a change while it is read shows as a change at the next save.
  loaded_.stamp = platform::ReadFileStamp(path);
  // A large file is read on a worker thread; the page shows nothing until it is read.
  const QFileInfo file(common::PathToQString(path));
  // Stays 0 unless Load ran and succeeded, so a load that did not finish and one that failed both
  // leave before the journal and the columns are set up.
  int loaded = 0;
  if (!common::LongWork::Run(
          QApplication::activeWindow(), QStringLiteral("正在读取“%1”…").arg(file.fileName()),
          static_cast<uint64_t>(file.size()), [&] { loaded = table_.Load(path); }) ||
      loaded == 0)
    return false;
  loaded_.contentHash = table_.contentHash;
  journal_->SetDocument(path, platform::ReadFileStamp(path));
  BuildColumns();
  return true;
}

bool CEditDialog::ChangedOnDisk() { return platform::ContentChangedSince(loaded_, table_.path); }

// The captions are read first because the column set they belong to decides the id bases and the
// hidden columns. The model is reloaded before the widths are set, since the header must already
// have those columns. The count is the smaller of the two counts and never negative: 12 and 9 give
// 9. A column with an empty caption is hidden.
void CEditDialog::BuildColumns() {
  const SettingsFile& settings = app_.Settings();
  older::ReadColumnCaptions(table_);
  const older::SColumnSet& columns = table_.columns;
  const int count = std::max(0, std::min(table_.columnCount, columns.count));
  bases_ = ReadIdBases(settings, columns.type);
  model_->Reload();
  for (int i = 0; i < count; ++i) {
    grid_->setColumnWidth(i, kColumnWidth);
    grid_->setColumnHidden(i, columns.captions[static_cast<size_t>(i)].empty());
  }
}

QString CEditDialog::Caption() const { return common::GbkToQString(table_.caption); }

int32_t CEditDialog::Modified() const { return StepsFromClean(*model_->History()); }

// True only for typing that ending the edit would store: the editor is open, commits on end, is
// writable and differs from the cell's text. Merely opening a cell is not a change.
bool CEditDialog::HasPendingEdit() const {
  return grid_->IsEditing() && grid_->CommitOnEnd() && !grid_->EditBox()->isReadOnly() &&
         grid_->EditBox()->text() != grid_->GetRawText(grid_->EditRow(), grid_->EditColumn());
}

void CEditDialog::EndEdit() { grid_->EndEdit(); }

void CEditDialog::Save() {
  common::LongWork::RunToEnd(
      this,
      QStringLiteral("正在保存“%1”…").arg(QFileInfo(common::PathToQString(table_.path)).fileName()),
      loaded_.stamp ? static_cast<uint64_t>(loaded_.stamp->size) : 0, [this] {
        table_.Save();
        // What the next save compares the file with: read back as any other program sees it.
        loaded_ = platform::ReadFileVersion(table_.path);
      });
  // Comes after the write so that an exception from it leaves the history unclean and the journal
  // with its former version.
  journal_->SetDocument(table_.path, loaded_.stamp);
  model_->History()->setClean();
}

// Reports a given disk version once: the first call after a change returns true and further calls
// return false until the stamp differs again. A missing stamp counts as a version too.
bool CEditDialog::NoticeDiskVersion() {
  const std::optional<platform::FileStamp> now = platform::ReadFileStamp(table_.path);
  if (now == noticed_) return false;
  noticed_ = now;
  return true;
}

// Takes ownership of the lock; one held before is destroyed by the assignment.
void CEditDialog::KeepLock(std::unique_ptr<platform::DocumentLock> lock, bool readOnly) {
  lock_ = std::move(lock);
  readOnly_ = readOnly;
}

// Save works on table_.path, so the target has to be in place before the call. If saving throws,
// the former path is put back and the caller gets the exception, with the lock and the read-only
// state untouched.
void CEditDialog::SaveAs(const std::string& target) {
  const std::string own = table_.path;
  table_.path = target;
  try {
    Save();
  } catch (...) {
    table_.path = own;
    throw;
  }
  // Replacing the pointer destroys the lock on the former file, hence only after the new file is
  // written.
  lock_ = std::make_unique<platform::DocumentLock>();
  lock_->Take(target);
  readOnly_ = false;
}

// An empty text hides the column, the same rule as in BuildColumns.
void CEditDialog::SetColumnHeader(int column, const QString& text) {
  model_->SetHeaderText(column, text);
  grid_->setColumnHidden(column, text.isEmpty());
}

void CEditDialog::Refresh() { grid_->viewport()->update(); }

// The menu's popup returns at once, so the cell is remembered for the command chosen later.
// Outside the cells the row or column is -1, which Modify and EditTexts check.
void CEditDialog::ShowContextMenu(const QPoint& position) {
  clickedRow_ = grid_->rowAt(position.y());
  clickedColumn_ = grid_->columnAt(position.x());
  menu_->popup(grid_->viewport()->mapToGlobal(position));
}

// Changes one column in the selected rows, starting from the clicked cell's value. The first
// column is refused, as is a click beside the columns.
void CEditDialog::Modify() {
  if (clickedRow_ < 0 || clickedColumn_ < 1 || clickedColumn_ >= model_->columnCount()) return;
  const older::SColumnSet& columns = table_.columns;
  const size_t column = static_cast<size_t>(clickedColumn_);
  CSubItemEditDialog dialog(app_, this);
  dialog.SetValue(grid_->GetRawText(clickedRow_, clickedColumn_));
  dialog.SetCategory(columns.categories[column]);
  dialog.SetTitle(common::GbkToQString(columns.captions[column]));
  if (dialog.exec() != QDialog::Accepted) return;
  if (const QString why = model_->EditMisfit(clickedColumn_, dialog.Value()); !why.isEmpty()) {
    common::WarnEditRefused(
        this,
        QStringLiteral("“%1”列").arg(model_->headerData(clickedColumn_, Qt::Horizontal).toString()),
        dialog.Value(), why);
    return;
  }
  // What would be lost is gathered over all the selected rows first, so the user is asked once and
  // a refusal leaves every row as it was.
  const QList<int> rows = grid_->SelectedRows();
  std::vector<std::string> lost;
  for (int row : rows)
    common::AddLostCharacters(lost, model_->LostCharacters(row, clickedColumn_, dialog.Value()));
  if (!common::MayStoreWithout(this, lost)) return;
  model_->SetColumnValue(rows, clickedColumn_, dialog.Value(),
                         QStringLiteral("修改 %1 行").arg(rows.size()));
  Refresh();
}

void CEditDialog::SelectAll() { grid_->selectAll(); }

// Edits the texts that belong to the clicked record. A text's id is a base for the table's type
// plus a number taken from the record's first value, or 0 if the record has no values.
void CEditDialog::EditTexts() {
  if (!app_.TextTableLoaded()) {
    common::MessageBox::Inform(this, NoTextTableMessage());
    return;
  }
  if (clickedRow_ < 0 || clickedRow_ >= model_->rowCount()) return;
  const older::SItem& record = *table_.records.GetAt(clickedRow_);
  const int64_t id = record.values.empty() ? 0 : platform::AtoI(record.values[0]);
  int64_t n = id;
  CStringDialog dialog(this);
  // A base of 0 means that the table has no text of that kind, so none is looked up or stored for
  // it.
  if (bases_.name != 0) {
    // With this base, ids above 100 share texts by their last two digits: 305 becomes 5 + 100 =
    // 105 and reads text 23105, while 7 stays 7 and reads 23007. The description uses the same
    // reduced number.
    if (bases_.name == kSuperAttackNameBase && id > 100) n = id % 100 + 100;
    older::SIniFile& texts = app_.TextTable();
    dialog.SetName(common::GbkToQString(
        app_.ToDisplayBytes(texts.GetText(static_cast<int32_t>(bases_.name + n)))));
    if (bases_.description != 0) {
      dialog.SetDescription(common::LineBreaksFromEscapes(common::GbkToQString(
          app_.ToDisplayBytes(texts.GetText(static_cast<int32_t>(bases_.description + n))))));
    }
  }
  if (dialog.exec() != QDialog::Accepted) return;
  // The dialog shows real line breaks, but the text table's file holds one entry per line, so they
  // must be escapes again before the text is compared and stored.
  const QString description = common::EscapesFromLineBreaks(dialog.Description());
  older::SIniFile& texts = app_.TextTable();
  // Each text keeps the stored bytes of what the user left as shown.
  const auto edit = [&](int64_t id, const QString& shown) {
    return older::ToStoredEdit(texts.GetText(static_cast<int32_t>(id)), common::QStringToGbk(shown),
                               app_.SimplifiedEdition());
  };
  platform::StoredEdit name, text;
  if (bases_.name != 0) name = edit(bases_.name + n, dialog.Name());
  if (bases_.description != 0) text = edit(bases_.description + n, description);
  std::vector<std::string> lost = name.lost;
  common::AddLostCharacters(lost, text.lost);
  if (!common::MayStoreWithout(this, lost)) return;
  // Filled only after the user has agreed to any loss, and handed over in one call so that both
  // texts change under one label.
  std::vector<std::pair<int32_t, std::string>> changes;
  if (bases_.name != 0) changes.emplace_back(static_cast<int32_t>(bases_.name + n), name.stored);
  if (bases_.description != 0)
    changes.emplace_back(static_cast<int32_t>(bases_.description + n), text.stored);
  app_.SetTexts(changes, QStringLiteral("修改 名称和说明"));
}

bool CEditDialog::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the editor without a stored change ends what counted as unsaved.
  if (watched == grid_->EditBox() && event->type() == QEvent::Hide) emit ModifiedChanged();
  // The event is only observed; the base class's answer lets the editor go on to handle it.
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvoini
