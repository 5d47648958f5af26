/*
 * Runs the main window: it opens each file as a document, view and child window, routes commands
 * to itself or the active view, and asks before unsaved edits or files changed on disk are lost.
 * Saving ends the open cell edit, diverts read-only documents to Save As, checks the disk version
 * and then writes. m_bClosingAll and m_bDiscarding silence the per-window question when the answer
 * is already known. UpdateCommands derives the menu state afresh after commands, window changes
 * and undo steps.
 */
#include "newer/ui/CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include "common/CellCopy.h"
#include "common/ChangedFileQuestions.h"
#include "common/FileDialog.h"
#include "common/GridEditing.h"
#include "common/GridFind.h"
#include "common/LongWork.h"
#include "common/MessageBox.h"
#include "common/OpenFileWatcher.h"
#include "common/StatusPanes.h"
#include "newer/data/SIniData.h"
#include "newer/ui/AboutDialog.h"
#include "newer/ui/CChildFrame.h"
#include "newer/ui/CPelkIniApp.h"
#include "newer/ui/CPelkIniDoc.h"
#include "newer/ui/CPelkIniView.h"
#include "newer/ui/ChangeJournal.h"
#include "newer/ui/PaneFocus.h"
#include "newer/ui/PelkIniMenus.h"

namespace pelkini {

CMainFrame::CMainFrame(CPelkIniApp& app) : m_app(app) {
  setObjectName(QStringLiteral("128"));
  setWindowTitle(QString::fromUtf8(kAppTitle));
  setWindowIcon(PelkIniMenus::ApplicationIcon());
  resize(900, 600);
  m_pMdiArea = new QMdiArea(this);
  m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(m_pMdiArea);
  m_pWatcher = new common::OpenFileWatcher(this);
  connect(m_pWatcher, &common::OpenFileWatcher::FileChanged, this,
          &CMainFrame::OnFileChangedOnDisk);

  // ConnectCommands, UpdateRecentFiles and UpdateCommands look their actions up in m_pMenus, and
  // UpdateCommands also reads the toolbar, so both must exist before those calls.
  m_pMenus = std::make_unique<PelkIniMenus>(this);
  m_pToolBar = m_pMenus->CreateToolBar(this);
  addToolBar(Qt::TopToolBarArea, m_pToolBar);
  m_pStatusPanes = new common::StatusPanes(*this, QString::fromUtf8(kIdleMessage));
  // GridFind gets a function rather than a view, because the active view changes as windows open,
  // close and switch.
  m_pFind = new common::GridFind(*this, *m_pStatusPanes,
                                 [this]() -> QTableView* { return ActiveView(); });

  ConnectCommands();
  connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateCommands(); });
  UpdateRecentFiles();
  UpdateCommands();
}

CMainFrame::~CMainFrame() {
  // Children go first, while the frame can still take their signals; then nothing reaches it.
  disconnect(m_pMdiArea, nullptr, this, nullptr);
  // ChildFrames() returns its own vector, so deleting children does not disturb the loop.
  for (CChildFrame* child : ChildFrames()) {
    disconnect(child, nullptr, this, nullptr);
    delete child;
  }
}

QAction* CMainFrame::Action(int id) const { return m_pMenus->Action(id); }

void CMainFrame::ConnectCommands() {
  for (const auto& [id, action] : m_pMenus->Actions()) {
    const int command = id;
    // The recent-file entries occupy kRecentFileCount consecutive ids; the command kIdRecentFirst
    // + 2 becomes index 2 in the recent list.
    if (command >= kIdRecentFirst && command < kIdRecentFirst + kRecentFileCount) {
      connect(action, &QAction::triggered, this,
              [this, command] { OnRecentFile(command - kIdRecentFirst); });
    } else {
      connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }
  }
}

void CMainFrame::OnCommand(int id) {
  switch (id) {
    case kIdFileNew:
      break;  // A new document is never created.
    case kIdFileOpen:
      OnFileOpen();
      break;
    case kIdFileClose:
      if (CChildFrame* child = ActiveChild()) child->close();
      break;
    case kIdFileSave:
      if (CChildFrame* child = ActiveChild()) SaveDocument(child->Document());
      break;
    case kIdFileSaveAs:
      if (CChildFrame* child = ActiveChild()) SaveDocumentAs(child->Document());
      break;
    case kIdAppExit:
      close();
      break;
    case kIdAppAbout: {
      AboutDialog about(this);
      about.exec();
      break;
    }
    case kIdTermText:
      m_app.OnTermText();
      break;
    case kIdViewToolbar:
      m_pToolBar->setVisible(!m_pToolBar->isVisible());
      break;
    case kIdViewStatusBar:
      statusBar()->setVisible(!statusBar()->isVisible());
      break;
    case kIdWindowCascade:
      m_pMdiArea->cascadeSubWindows();
      break;
    case kIdWindowTile:
      m_pMdiArea->tileSubWindows();
      break;
    case kIdWindowArrange:
      break;  // Minimised children already line up at the bottom of the area.
    case kIdNextPane:
    case kIdPrevPane:
      MoveToPane(*m_pMdiArea, id == kIdNextPane);
      break;
    default:
      // Ids the frame does not handle itself go to the active view, and are dropped there when no
      // view is active.
      OnViewCommand(id);
      break;
  }
  // A command may have changed the selection of windows, the undo stack or a bar's visibility, so
  // the menu state is brought up to date after each one.
  UpdateCommands();
}

void CMainFrame::OnViewCommand(int id) {
  CPelkIniView* view = ActiveView();
  if (!view) return;
  switch (id) {
    case kIdRefresh:
      view->OnRefresh();
      break;
    case kIdTraditionalEdition:
      view->OnTraditionalEdition();
      break;
    case kIdToTraditional:
      view->OnToTraditional();
      break;
    case kIdToSimplified:
      view->OnToSimplified();
      break;
    case kIdAttributes:
      view->OnAttributes();
      break;
    case kIdModify:
      view->OnModify();
      break;
    case kIdEditUndo:
      view->OnUndo();
      break;
    case kIdEditRedo:
      view->OnRedo();
      break;
    case kIdEditCopy:
      common::CopySelectedCells(*view);
      break;
    case kIdEditCut:
      common::CutSelectedCells(*view);
      break;
    case kIdEditPaste:
      common::PasteIntoGrid(*view);
      break;
    case kIdEditFind:
      m_pFind->OpenFind();
      break;
    case kIdEditReplace:
      m_pFind->OpenReplace();
      break;
    case kIdGoTo:
      m_pFind->GoTo();
      break;
    default:
      break;
  }
}

void CMainFrame::OnFileOpen() {
  QString folder;
  if (CChildFrame* child = ActiveChild()) {
    // The dialog starts in the active document's folder; without a document the folder stays
    // empty.
    folder = QFileInfo(child->Document()->PathName()).absolutePath();
  }
  const QString path =
      common::FileDialog::GetOpenFileName(this, QStringLiteral("打开"), folder, QString());
  if (!path.isEmpty()) OpenDocumentFile(path);
}

void CMainFrame::OnRecentFile(int index) {
  const QStringList& files = m_recentFiles.Files();
  if (index < 0 || index >= files.size()) return;
  // A copy, because opening the file and Remove() can change the list that `files` refers to.
  const QString path = files[index];
  // An entry is removed when its file fails to open, but kept when the user merely cancelled the
  // loading.
  if (!OpenDocumentFile(path) && !common::LongWork::LastCancelled()) {
    m_recentFiles.Remove(path);
    UpdateRecentFiles();
  }
}

// Returns the document for the path, opening it if needed, or null when loading fails. A file
// already open is brought to the front instead of loaded twice, and its document is returned even
// if no child shows it.
CPelkIniDoc* CMainFrame::OpenDocumentFile(const QString& path) {
  if (CPelkIniDoc* open = m_app.FindOpenDocument(path)) {
    if (CChildFrame* child = ChildOf(open)) m_pMdiArea->setActiveSubWindow(child);
    return open;
  }
  auto doc = std::make_unique<CPelkIniDoc>(m_app);
  // On failure the unique_ptr frees the document; no window, watch or recent entry exists yet, so
  // nothing else has to be undone.
  if (!doc->OnOpenDocument(path, this)) return nullptr;
  StartJournal(*doc);
  CPelkIniDoc* opened = doc.get();
  auto* view = new CPelkIniView(*opened, m_app);
  // The document passes to the child frame here; `opened` was taken beforehand because `doc` is
  // empty after release().
  auto* child = new CChildFrame(*this, doc.release(), view);
  m_pMdiArea->addSubWindow(child);
  view->OnInitialUpdate();
  child->showMaximized();
  m_pMdiArea->setActiveSubWindow(child);

  connect(opened, &CPelkIniDoc::titleChanged, this, [this, child] {
    child->UpdateTitle();
    UpdateTitle();
  });
  connect(view, &CPelkIniView::statusMessage, this, &CMainFrame::SetMessageText);
  connect(view, &CPelkIniView::contextMenuRequested, this, &CMainFrame::ShowContextMenu);
  connect(view, &CPelkIniView::documentChanged, this, [this, opened] {
    if (opened->IsSharedTermText()) RefreshAllViews();
  });
  // The shared text table's stack outlives its documents: one connection is enough.
  if (QUndoStack* stack = opened->UndoStack()) {
    // Qt supports UniqueConnection for member functions but not for lambdas, so the slot has to be
    // named directly; opening the shared table again then adds no second call.
    connect(stack, &QUndoStack::indexChanged, this, &CMainFrame::UpdateCommands,
            Qt::UniqueConnection);
  }
  // destroyed arrives while the child is still being torn down. The zero timer puts UpdateCommands
  // off until control is back in the event loop, and its context object drops the call if the
  // frame itself is gone by then.
  connect(child, &QObject::destroyed, this,
          [this] { QTimer::singleShot(0, this, [this] { UpdateCommands(); }); });
  m_pWatcher->Watch(opened->PathName());

  OfferRecovery(*opened, this);
  m_recentFiles.Add(opened->PathName());
  UpdateRecentFiles();
  UpdateCommands();
  return opened;
}

std::vector<CChildFrame*> CMainFrame::ChildFrames() const {
  std::vector<CChildFrame*> children;
  for (QMdiSubWindow* window : m_pMdiArea->subWindowList()) {
    if (auto* child = qobject_cast<CChildFrame*>(window)) children.push_back(child);
  }
  return children;
}

std::vector<CPelkIniDoc*> CMainFrame::Documents() const {
  std::vector<CPelkIniDoc*> documents;
  for (CChildFrame* child : ChildFrames()) documents.push_back(child->Document());
  return documents;
}

CChildFrame* CMainFrame::ActiveChild() const {
  // The current child stays current while the application is inactive (as in tests).
  return qobject_cast<CChildFrame*>(m_pMdiArea->currentSubWindow());
}

CPelkIniView* CMainFrame::ActiveView() const {
  CChildFrame* child = ActiveChild();
  return child ? child->View() : nullptr;
}

// Returns null for a document that no window shows, so callers test the result before using it.
CChildFrame* CMainFrame::ChildOf(const CPelkIniDoc* doc) const {
  for (CChildFrame* child : ChildFrames()) {
    if (child->Document() == doc) return child;
  }
  return nullptr;
}

void CMainFrame::SetMessageText(const QString& text) { m_pStatusPanes->SetMessage(text); }

QString CMainFrame::MessageText() const { return m_pStatusPanes->Message(); }

// Decides what a save may do to the file. An unchanged file gives Write without a question;
// otherwise Overwrite gives Write, Reload gives KeepFile, and every other answer, such as closing
// the box, gives Cancel.
CMainFrame::DiskChoice CMainFrame::AskAboutDiskChange(CPelkIniDoc* doc) {
  if (!doc->ChangedOnDisk()) return DiskChoice::Write;
  switch (common::AskSaveOverChangedFile(this, doc->Title())) {
    case common::MessageBox::Answer::Overwrite:
      return DiskChoice::Write;
    case common::MessageBox::Answer::Reload:
      return DiskChoice::KeepFile;
    default:
      return DiskChoice::Cancel;
  }
}

void CMainFrame::OnFileChangedOnDisk(const QString& path) {
  CPelkIniDoc* doc = m_app.FindOpenDocument(path);
  if (!doc) {
    // Closing a window leaves its path watched; the watch is dropped here, when the next change to
    // a file that is no longer open is reported.
    m_pWatcher->Unwatch(path);
    return;
  }
  if (!doc->ChangedOnDisk() || !doc->NoticeDiskVersion()) return;
  if (common::OfferReloadOfChangedFile(this, doc->Title(), doc->IsModified())) ReloadDocument(doc);
}

// Reloads by closing the window and opening the path again, which gives a new view and discards
// unsaved edits without asking.
void CMainFrame::ReloadDocument(CPelkIniDoc* doc) {
  CChildFrame* child = ChildOf(doc);
  if (!child) return;
  // The path and the shared flag are read before close(), since the document may not outlive its
  // window.
  const QString path = doc->PathName();
  const bool sharedTermText = doc->IsSharedTermText();
  // Makes QueryCloseChild agree at once; it is reset straight after close() so that later closes
  // ask again.
  m_bDiscarding = true;
  const bool closed = child->close();
  m_bDiscarding = false;
  if (!closed) return;
  // Takes the closed window out of the area immediately, so ChildFrames() and ChildOf() no longer
  // find it while the file is opened again.
  m_pMdiArea->removeSubWindow(child);
  // The shared text table outlives its window: the window opened next would show it again.
  if (sharedTermText) m_app.ReloadTermText();
  OpenDocumentFile(path);
}

bool CMainFrame::SaveDocument(CPelkIniDoc* doc) {
  // Ends an open cell edit so that its text is part of what is saved.
  if (CChildFrame* child = ChildOf(doc)) child->View()->EndEdit();
  if (doc->IsReadOnly()) return SaveDocumentAs(doc);
  switch (AskAboutDiskChange(doc)) {
    case DiskChoice::Write:
      return WriteDocument(doc);
    case DiskChoice::KeepFile:
      ReloadDocument(doc);
      // Reports false because nothing was written: the edits gave way to the version on disk.
      return false;
    default:
      return false;
  }
}

bool CMainFrame::WriteDocument(CPelkIniDoc* doc) {
  if (!doc->OnSaveDocument(doc->PathName(), this)) return false;
  // Cleared only after a successful write, so a failed save still leads to the question on
  // closing.
  doc->SetModifiedFlag(false);
  return true;
}

bool CMainFrame::SaveDocumentAs(CPelkIniDoc* doc) {
  if (CChildFrame* child = ChildOf(doc)) child->View()->EndEdit();
  const QString path = common::FileDialog::GetSaveFileName(this, QStringLiteral("另存为"),
                                                           doc->PathName(), QString());
  if (path.isEmpty()) return false;
  // The write comes before any change of path, so a failure leaves the document, its watch and the
  // recent list as they were.
  if (!doc->OnSaveDocument(path, this)) return false;
  // The old path must be unwatched before SetPathName replaces it; choosing the same name again
  // simply renews the watch.
  m_pWatcher->Unwatch(doc->PathName());
  doc->SetPathName(path);
  m_pWatcher->Watch(doc->PathName());
  doc->LockNewPath();
  doc->SetModifiedFlag(false);
  m_recentFiles.Add(doc->PathName());
  UpdateRecentFiles();
  return true;
}

// Returns true when the document may be closed: it is unmodified, was saved, or its edits were
// given up. A cancelled or failed save returns false and keeps it open.
bool CMainFrame::QuerySaveDocument(CPelkIniDoc* doc) {
  if (CChildFrame* child = ChildOf(doc)) child->View()->EndEdit();
  if (!doc->IsModified()) return true;
  const QString question = QString::fromUtf8(kAskSaveDocument).arg(doc->Title());
  switch (common::MessageBox::AskSave(this, question)) {
    case common::MessageBox::Answer::Save:
      if (doc->IsReadOnly()) return SaveDocumentAs(doc);
      switch (AskAboutDiskChange(doc)) {
        case DiskChoice::Write:
          return WriteDocument(doc);
        case DiskChoice::KeepFile:
          return true;  // closing anyway: the file stays as the other program left it
        default:
          return false;
      }
    case common::MessageBox::Answer::Discard:
      return true;
    default:
      return false;
  }
}

bool CMainFrame::QueryCloseChild(CChildFrame* child) {
  // Both flags mean the question has been settled: closeEvent has asked about every document, or
  // ReloadDocument is dropping the edits.
  if (m_bClosingAll || m_bDiscarding) return true;
  return QuerySaveDocument(child->Document());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // All questions come before any window closes. If the third of four documents is cancelled, all
  // four windows stay open, though the first two may already have been saved.
  for (CPelkIniDoc* doc : Documents()) {
    if (!QuerySaveDocument(doc)) {
      event->ignore();
      return;
    }
  }
  // The shared text table can outlive its window, so the loop over the open children does not
  // necessarily cover it.
  if (!m_app.QuerySaveTermText()) {
    event->ignore();
    return;
  }
  // Documents whose edits were discarded still count as modified; without the flag, each closing
  // child would ask a second time.
  m_bClosingAll = true;
  m_pMdiArea->closeAllSubWindows();
  m_bClosingAll = false;
  event->accept();
}

void CMainFrame::ShowContextMenu(const QPoint& globalPos) {
  m_pMenus->ContextMenu()->exec(globalPos);
}

void CMainFrame::OnTermTextChanged() {
  RefreshAllViews();
  UpdateCommands();
}

void CMainFrame::RefreshAllViews() {
  for (CChildFrame* child : ChildFrames()) child->View()->RefreshItems();
}

// Fills the fixed set of menu entries from the recent list. With two files, the first two entries
// read "&1 path" and "&2 path" and the rest are hidden; with none, the first shows a disabled
// placeholder. RecentFileActions() must supply at least kRecentFileCount actions.
void CMainFrame::UpdateRecentFiles() {
  const QStringList& files = m_recentFiles.Files();
  const std::vector<QAction*> actions = m_pMenus->RecentFileActions();
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* action = actions[static_cast<size_t>(i)];
    if (i < files.size()) {
      action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
      action->setEnabled(true);
      action->setVisible(true);
    } else if (i == 0) {
      action->setText(QString::fromUtf8(kRecentFilesEmpty));
      action->setEnabled(false);
      action->setVisible(true);
    } else {
      action->setVisible(false);
    }
  }
}

void CMainFrame::UpdateCommands() {
  const bool documentOpen = !m_pMdiArea->subWindowList().isEmpty();
  // The menu bar is rebuilt only when the first document opens or the last one closes;
  // m_bMenusShown forces the first build whatever m_bDocumentMenus holds.
  if (documentOpen != m_bDocumentMenus || !m_bMenusShown) {
    m_pMenus->ShowOn(menuBar(), documentOpen);
    m_bDocumentMenus = documentOpen;
    m_bMenusShown = true;
  }
  CPelkIniView* view = ActiveView();
  const bool hasDocument = ActiveChild() != nullptr;
  const bool hasData = view && view->HasData();
  for (const int id : {kIdFileClose, kIdFileSave, kIdFileSaveAs}) {
    Action(id)->setEnabled(hasDocument);
  }
  for (const int id : {kIdRefresh, kIdToSimplified, kIdToTraditional, kIdAttributes, kIdModify,
                       kIdTraditionalEdition, kIdEditCopy, kIdEditCut, kIdEditPaste, kIdEditFind,
                       kIdEditReplace, kIdGoTo}) {
    Action(id)->setEnabled(hasDocument);
  }
  // Stays null without an active document or when the document has no stack; canUndo and canRedo
  // are then false, which also guards the undoText() and redoText() calls below.
  QUndoStack* stack = hasDocument ? ActiveChild()->Document()->UndoStack() : nullptr;
  const bool canUndo = stack && stack->canUndo();
  const bool canRedo = stack && stack->canRedo();
  Action(kIdEditUndo)->setEnabled(canUndo);
  Action(kIdEditRedo)->setEnabled(canRedo);
  m_pMenus->SetStepName(kIdEditUndo, canUndo ? stack->undoText() : QString());
  m_pMenus->SetStepName(kIdEditRedo, canRedo ? stack->redoText() : QString());
  // hasData is true only with a view, so the view is not dereferenced when there is none.
  Action(kIdTraditionalEdition)->setChecked(hasData && view->IsTraditionalEdition());
  Action(kIdTermText)->setChecked(m_app.State().m_pTermText != nullptr);
  // isHidden() rather than isVisible(): the constructor calls this before the frame is shown, when
  // isVisible() would be false for a bar that is switched on.
  Action(kIdViewToolbar)->setChecked(!m_pToolBar->isHidden());
  Action(kIdViewStatusBar)->setChecked(!statusBar()->isHidden());
  UpdateTitle();
}

void CMainFrame::UpdateTitle() {
  // A maximised child adds " - [its title]" itself; tiled children carry their own titles.
  setWindowTitle(QString::fromUtf8(kAppTitle));
}

}  // namespace pelkini
