/*
 * Shows the open data files as tabs and handles opening, saving, reloading, closing and undo
 * across them. pages_, paths_ and the tabs run parallel, so one index names a file in the three
 * and they must change together. currentIndex_ is the target of the tab menu: it follows the shown
 * tab, but a right click can aim it at another tab or at -1. Code that changes tabs blocks their
 * signals and calls SelectPage itself, which reports title and state. Steps that could lose edits
 * first end open in-place edits, then ask the user.
 */
#include "older/ui/COrvoINIView.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ChangedFileQuestions.h"
#include "common/DocumentJournal.h"
#include "common/DocumentLocking.h"
#include "common/FileDialog.h"
#include "common/GbkText.h"
#include "common/LongWork.h"
#include "common/MessageBox.h"
#include "common/OpenFileWatcher.h"
#include "older/data/Export.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/CategoryTable.h"
#include "older/ui/ChangeJournal.h"
#include "older/ui/EditCommands.h"
#include "older/ui/SItemPropDialog.h"
#include "older/ui/TableModel.h"
#include "platform/Decimal.h"
#include "platform/FileError.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini {
namespace {

QString UnreadableReason(const QFileInfo& file) {
  if (!file.exists()) return QStringLiteral("文件不存在");
  if (file.isDir()) return QStringLiteral("这是一个文件夹");
  if (!file.isFile()) return QStringLiteral("不是普通文件");
  return QStringLiteral("没有读取权限");
}

QString ErrorText(const platform::FileError& error) { return QString::fromUtf8(error.what()); }

// Follows the tab text and the path in the title of a page with unsaved changes.
QString ModifiedMark() { return QStringLiteral(" *"); }

QString PageCaption(const CEditDialog* page) {
  return page->ReadOnly() ? page->Caption() + common::ReadOnlyMark() : page->Caption();
}

}  // namespace

COrvoINIView::COrvoINIView(COrvoINIApp& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName(QString::number(kTemplateId));
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QString::number(kTabId));
  tabs_->setDocumentMode(false);
  tabs_->setUsesScrollButtons(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs_);

  watcher_ = new common::OpenFileWatcher(this);
  connect(watcher_, &common::OpenFileWatcher::FileChanged, this,
          &COrvoINIView::OnFileChangedOnDisk);
  tabMenu_ = CreatePopupMenu(TabPopup(), this);
  connect(FindCommand(*tabMenu_, kIdCloseTab), &QAction::triggered, this, &COrvoINIView::Close);
  connect(FindCommand(*tabMenu_, kIdProperties), &QAction::triggered, this,
          &COrvoINIView::Properties);

  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (index >= 0) SelectPage(index);
  });
  tabs_->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tabs_->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    ShowTabMenu(tabs_->tabBar()->mapToGlobal(pos), tabs_->tabBar()->tabAt(pos));
  });
  tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The strip beside the tabs belongs to the tab widget, not to its tab bar. Height tells it from
  // the page area, and -1 leaves the menu without a page, so Close and Properties do nothing.
  connect(tabs_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    if (pos.y() < tabs_->tabBar()->height()) ShowTabMenu(tabs_->mapToGlobal(pos), -1);
  });
  // Text table steps change the names every page shows.
  connect(&app_.TextHistory(), &QUndoStack::indexChanged, this, [this] {
    RefreshPages();
    emit StateChanged();
  });
  connect(&app_.TextHistory(), &QUndoStack::cleanChanged, this, &COrvoINIView::StateChanged);
}

// Returns null for -1 and other indexes out of range, so callers may pass currentIndex_ unchecked.
CEditDialog* COrvoINIView::PageAt(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)];
}

CEditDialog* COrvoINIView::ShownPage() const { return PageAt(tabs_->currentIndex()); }

// A path already open only brings its tab forward. Otherwise the file is tested, locked and read
// before the lists change, so that a cancel or failure adds no page; a lock already taken is freed
// when the local pointer goes out of scope.
bool COrvoINIView::Open(const std::string& path) {
  const auto found = std::find(paths_.begin(), paths_.end(), path);
  if (found != paths_.end()) {
    const int index = static_cast<int>(found - paths_.begin());
    {
      // Setting the index that is already current emits nothing, so the signal is blocked and
      // SelectPage called directly, which reports the title in both cases.
      const QSignalBlocker blocker(tabs_);
      tabs_->setCurrentIndex(index);
    }
    SelectPage(index);
    return true;
  }
  const QString shownPath = common::PathToQString(path);
  const QFileInfo file(shownPath);
  if (!file.isFile() || !file.isReadable()) {
    common::MessageBox::Warn(this,
                             QStringLiteral("无法打开“%1”：%2")
                                 .arg(QDir::toNativeSeparators(shownPath), UnreadableReason(file)));
    return false;
  }
  std::unique_ptr<platform::DocumentLock> lock;
  const common::LockChoice locking = common::LockDocument(this, path, lock);
  if (locking == common::LockChoice::kCancel) return false;
  CEditDialog* page = NewPage(path);
  if (page == nullptr) return false;
  page->KeepLock(std::move(lock), locking == common::LockChoice::kReadOnly);
  paths_.push_back(path);
  pages_.push_back(page);
  const int index = PageCount() - 1;
  {
    const QSignalBlocker blocker(tabs_);
    tabs_->addTab(page, PageCaption(page));
    tabs_->setCurrentIndex(index);
  }
  SelectPage(index);
  OfferPageRecovery(page);
  watcher_->Watch(shownPath);
  return true;
}

void COrvoINIView::OfferPageRecovery(CEditDialog* page) {
  const common::Recovery recovery =
      common::OfferRecovery(this, JournalProgram(), page->Table().path);
  if (recovery.choice == common::Recovery::Choice::Recover)
    ReplayCells(*page->Model(), recovery.records);
}

void COrvoINIView::OfferTextTableRecovery() {
  if (!app_.TextTableLoaded()) return;
  const common::Recovery recovery =
      common::OfferRecovery(this, JournalProgram(), app_.TextTable().path);
  if (recovery.choice == common::Recovery::Choice::Recover) ReplayTexts(app_, recovery.records);
}

// Returns a page without a parent; adding it to the tabs hands it over. A cancelled load shows no
// warning. The signal is connected after Fill, so loading reports nothing to the view.
CEditDialog* COrvoINIView::NewPage(const std::string& path) {
  auto* page = new CEditDialog(app_);
  if (!page->Fill(path)) {
    delete page;
    if (!common::LongWork::LastCancelled())
      common::MessageBox::Warn(this, QStringLiteral("无法读取数据文件“%1”：文件的节或列说明不正确")
                                         .arg(common::PathToQString(path)));
    return nullptr;
  }
  connect(page, &CEditDialog::ModifiedChanged, this, [this, page] {
    MarkModified(page);
    emit StateChanged();
  });
  return page;
}

// Puts a freshly read page in the place of an old one, whose edits and history are dropped.
// Reading comes first, so a failed read keeps the old page. Callers must look their page up again
// afterwards.
void COrvoINIView::ReloadPage(CEditDialog* page) {
  const auto found = std::find(pages_.begin(), pages_.end(), page);
  if (found == pages_.end()) return;
  const size_t index = static_cast<size_t>(found - pages_.begin());
  CEditDialog* fresh = NewPage(paths_[index]);
  if (fresh == nullptr) return;
  // The lock moves over without being released, so no other program can take the file in between,
  // and the read-only state must be known before PageCaption runs.
  fresh->KeepLock(page->TakeLock(), page->ReadOnly());
  {
    const QSignalBlocker blocker(tabs_);
    // For index 2 the fresh page goes in at 2, pushes the old one to 3, and 3 is removed.
    // removeTab does not delete the page.
    tabs_->insertTab(static_cast<int>(index), fresh, PageCaption(fresh));
    tabs_->removeTab(static_cast<int>(index) + 1);
    tabs_->setCurrentIndex(currentIndex_);
  }
  // Assigned in place, because ConfirmDiscardAll may be looping over pages_ at this moment.
  pages_[index] = fresh;
  // Hiding can end an open edit and report it; a replaced page must no longer reach this view.
  // Deletion waits for the event loop because callers further up still hold the pointer.
  disconnect(page, nullptr, this, nullptr);
  page->hide();
  page->deleteLater();
  SelectPage(currentIndex_);
}

void COrvoINIView::SelectPage(int index) {
  currentIndex_ = index;
  if (index < 0 || index >= PageCount()) return;
  emit TitleChanged(PageTitle(index));
  emit StateChanged();
}

QString COrvoINIView::PageTitle(int index) const {
  QString path = common::PathToQString(paths_[static_cast<size_t>(index)]);
  if (PageAt(index)->ReadOnly()) path += common::ReadOnlyMark();
  return PageAt(index)->Modified() != 0 ? path + ModifiedMark() : path;
}

void COrvoINIView::MarkModified(CEditDialog* page) {
  const auto found = std::find(pages_.begin(), pages_.end(), page);
  if (found == pages_.end()) return;
  const int index = static_cast<int>(found - pages_.begin());
  const QString caption =
      page->Modified() != 0 ? PageCaption(page) + ModifiedMark() : PageCaption(page);
  // ModifiedChanged also comes for typing in the open editor, so the tab text is touched only when
  // it differs.
  if (tabs_->tabText(index) != caption) tabs_->setTabText(index, caption);
  if (index == tabs_->currentIndex()) emit TitleChanged(PageTitle(index));
}

// Closes the page that currentIndex_ names, which after a right click need not be the one shown.
// The open edit is ended first, since Modified counts finished steps alone.
void COrvoINIView::Close() {
  CEditDialog* page = PageAt(currentIndex_);
  if (page == nullptr) return;
  page->EndEdit();
  if (!AskAboutPage(page)) return;
  // Answering 重新载入 to a file changed on disk replaced the page.
  page = PageAt(currentIndex_);
  {
    const QSignalBlocker blocker(tabs_);
    tabs_->removeTab(currentIndex_);
  }
  pages_.erase(pages_.begin() + currentIndex_);
  watcher_->Unwatch(common::PathToQString(paths_[static_cast<size_t>(currentIndex_)]));
  paths_.erase(paths_.begin() + currentIndex_);
  page->TakeLock().reset();  // the file is free again now, not once the page is gone
  page->deleteLater();
  page->hide();
  emit DocumentClosed();
  if (pages_.empty()) {
    emit TitleChanged(UntitledTitle());
    emit StateChanged();
    return;
  }
  // Closing index 2 of three leaves two pages, so 2 becomes 1; closing index 0 keeps 0, now the
  // next page.
  if (currentIndex_ == PageCount()) --currentIndex_;
  {
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(currentIndex_);
  }
  SelectPage(currentIndex_);
}

// The text table comes first, and refusing or failing to save it does not stop the page from being
// saved.
void COrvoINIView::Save() {
  EndEdits();
  if (app_.TextTableModified() != 0 &&
      common::MessageBox::AskOkCancel(this, TextTableModifiedQuestion()) ==
          common::MessageBox::Answer::Ok) {
    SaveTextTable();
  }
  // A right click may have aimed the index elsewhere; saving means the tab shown.
  currentIndex_ = tabs_->currentIndex();
  CEditDialog* page = PageAt(currentIndex_);
  if (page != nullptr && page->Modified() != 0) SavePage(page);
  emit StateChanged();
}

bool COrvoINIView::CanSave() const {
  const CEditDialog* page = ShownPage();
  return page != nullptr &&
         (page->Modified() != 0 || page->HasPendingEdit() || app_.TextTableModified() != 0);
}

void COrvoINIView::EndEdits() {
  for (CEditDialog* page : pages_) page->EndEdit();
}

// True tells the caller that it may go on, false that the user cancelled or the write failed.
// Choosing reload also gives true and may replace the page, so `page` must not be used afterwards.
bool COrvoINIView::SavePage(CEditDialog* page) {
  if (page->ReadOnly()) return SavePageAs(page);
  if (page->ChangedOnDisk()) {
    switch (common::AskSaveOverChangedFile(this, page->Caption())) {
      case common::MessageBox::Answer::Overwrite:
        break;
      case common::MessageBox::Answer::Reload:
        ReloadPage(page);
        return true;
      default:
        return false;
    }
  }
  try {
    page->Save();
    return true;
  } catch (const platform::FileError& error) {
    common::MessageBox::Warn(this, ErrorText(error));
    return false;
  }
}

bool COrvoINIView::SavePageAs(CEditDialog* page) {
  const auto found = std::find(pages_.begin(), pages_.end(), page);
  if (found == pages_.end()) return false;
  const size_t index = static_cast<size_t>(found - pages_.begin());
  const QString chosen = common::FileDialog::GetSaveFileName(
      this, QStringLiteral("另存为"), common::PathToQString(paths_[index]), QString());
  if (chosen.isEmpty()) return false;
  try {
    page->SaveAs(common::QStringToPath(chosen));
  } catch (const platform::FileError& error) {
    common::MessageBox::Warn(this, ErrorText(error));
    return false;
  }
  // The watcher and the list move to the new name after the write succeeded; the old path must be
  // unwatched before its entry is overwritten.
  watcher_->Unwatch(common::PathToQString(paths_[index]));
  paths_[index] = common::QStringToPath(chosen);
  watcher_->Watch(chosen);
  MarkModified(page);
  emit TitleChanged(PageTitle(static_cast<int>(index)));
  return true;
}

void COrvoINIView::OnFileChangedOnDisk(const QString& path) {
  const auto found = std::find(paths_.begin(), paths_.end(), common::QStringToPath(path));
  if (found == paths_.end()) return;
  CEditDialog* page = pages_[static_cast<size_t>(found - paths_.begin())];
  // The order counts: a version is noted as told only when its content differs, so a mere touch
  // does not use up the one question.
  if (!page->ChangedOnDisk() || !page->NoticeDiskVersion()) return;
  if (common::OfferReloadOfChangedFile(this, page->Caption(), page->Modified() != 0))
    ReloadPage(page);
}

bool COrvoINIView::SaveTextTable() {
  if (app_.TextTableChangedOnDisk()) {
    const QString name = QFileInfo(common::PathToQString(app_.TextTable().path)).fileName();
    switch (common::AskSaveOverChangedFile(this, name)) {
      case common::MessageBox::Answer::Overwrite:
        break;
      case common::MessageBox::Answer::Reload:
        if (!app_.ReloadTextTable()) {
          common::MessageBox::Warn(this, QStringLiteral("无法重新读取“%1”").arg(name));
          return false;
        }
        // Emptying the history refreshes the pages too, but with the old table still in place;
        // this pass shows the new texts.
        RefreshPages();
        emit StateChanged();
        return true;
      default:
        return false;
    }
  }
  try {
    app_.SaveTextTable();
    emit StateChanged();
    return true;
  } catch (const platform::FileError& error) {
    common::MessageBox::Warn(this, ErrorText(error));
    return false;
  }
}

// Callers end the open edit beforehand, as an edit still in the editor is not counted. Discard
// changes nothing in the page; it only lets the caller proceed.
bool COrvoINIView::AskAboutPage(CEditDialog* page) {
  if (page->Modified() == 0) return true;
  const QString question = QStringLiteral("“%1”已被修改，是否保存？").arg(page->Caption());
  switch (common::MessageBox::AskSave(this, question)) {
    case common::MessageBox::Answer::Save:
      return SavePage(page);
    case common::MessageBox::Answer::Discard:
      return true;
    default:
      return false;
  }
}

bool COrvoINIView::ConfirmDiscardTexts() {
  EndEdits();
  if (app_.TextTableModified() == 0) return true;
  switch (common::MessageBox::AskSave(this, TextTableModifiedQuestion())) {
    case common::MessageBox::Answer::Save:
      return SaveTextTable();
    case common::MessageBox::Answer::Discard:
      return true;
    default:
      return false;
  }
}

bool COrvoINIView::ConfirmDiscardAll() {
  EndEdits();
  for (CEditDialog* page : pages_) {
    if (!AskAboutPage(page)) return false;
  }
  return ConfirmDiscardTexts();
}

void COrvoINIView::Properties() {
  CEditDialog* page = PageAt(currentIndex_);
  if (page == nullptr) return;
  older::SIniFile& table = page->Table();
  older::SColumnSet& columns = table.columns;
  const int32_t records = table.records.GetCount();
  std::vector<std::string> defaultNames;
  // Default names come from the keys of record 1 when there are two or more, from record 0 when it
  // is alone, and from the captions when the table is empty.
  if (records > 0) {
    defaultNames = table.records.GetAt(records > 1 ? 1 : 0)->keys;
  } else {
    defaultNames = columns.captions;
  }
  SItemPropDialog dialog(columns, defaultNames, this);
  if (dialog.exec() != QDialog::Accepted) return;
  columns = dialog.Columns();
  std::vector<std::pair<std::string, std::string>> settings;
  for (int i = 0; i < columns.count; ++i) {
    const size_t column = static_cast<size_t>(i);
    const std::string setting =
        columns.captions[column] + "," + CategoryName(columns.categories[column]);
    settings.emplace_back(platform::FormatInt(i + 1), setting);
    // Caption "ID" and category "A" give "ID,A" with the comma at 2, so the header is "ID". An
    // empty caption gives ",A", comma at 0, and the whole text is used so that the header is not
    // empty. A GBK trail byte is never a comma, so the byte search is exact.
    const size_t comma = setting.find(',');
    const std::string header = comma == 0 ? setting : setting.substr(0, comma);
    page->SetColumnHeader(i, common::GbkToQString(header));
  }
  try {
    // A failed write only warns: the page keeps the new columns until it is closed or reloaded.
    if (!columns.section.empty()) app_.Settings().Write(columns.section, settings);
  } catch (const platform::FileError& error) {
    common::MessageBox::Warn(this, ErrorText(error));
  }
  page->Refresh();
}

void COrvoINIView::Export() {
  // The page shown: a right click on another tab or on the strip only aims the tab menu.
  CEditDialog* page = ShownPage();
  if (page == nullptr) return;
  EndEdits();
  try {
    older::ExportTable(page->Table(), app_.SimplifiedEdition(),
                       common::QStringToPath(QDir::currentPath()));
    common::MessageBox::Inform(this, ExportDoneMessage());
  } catch (const platform::FileError& error) {
    common::MessageBox::Warn(this, ErrorText(error));
  }
}

QUndoStack* COrvoINIView::HistoryToUndo() const {
  const CEditDialog* page = ShownPage();
  return orvoini::HistoryToUndo(page != nullptr ? page->Model()->History() : nullptr,
                                &app_.TextHistory());
}

QUndoStack* COrvoINIView::HistoryToRedo() const {
  const CEditDialog* page = ShownPage();
  return orvoini::HistoryToRedo(page != nullptr ? page->Model()->History() : nullptr,
                                &app_.TextHistory());
}

void COrvoINIView::Undo() {
  // An edit still open becomes a step first, so that undo takes back what the user sees.
  EndEdits();
  // Asked after EndEdits, because a step made there can change which history is next.
  if (QUndoStack* history = HistoryToUndo()) history->undo();
}

void COrvoINIView::Redo() {
  EndEdits();
  if (QUndoStack* history = HistoryToRedo()) history->redo();
}

void COrvoINIView::RefreshPages() {
  for (CEditDialog* page : pages_) page->Refresh();
}

// Aims the menu without switching tabs. popup returns at once, so the handlers read currentIndex_
// later; the value stays until a page is selected or Save sets it back to the shown tab.
void COrvoINIView::ShowTabMenu(const QPoint& globalPosition, int tab) {
  currentIndex_ = tab;
  tabMenu_->popup(globalPosition);
}

}  // namespace orvoini
