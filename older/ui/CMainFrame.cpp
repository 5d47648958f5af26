/*
 * Builds the application's window around the tabbed view and routes commands to it. A command id
 * has one QAction, created on first request and shared by menu, toolbar and keyboard, so a change
 * of its text or state shows in each place. Handlers mostly forward to the view, or to the grid of
 * the page shown when the command is triggered. The view answers with signals: TitleChanged sets
 * the caption, StateChanged recomputes which commands are enabled, and DocumentClosed forgets the
 * remembered path.
 */
#include "older/ui/CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>

#include "common/CellCopy.h"
#include "common/FileDialog.h"
#include "common/GbkText.h"
#include "common/GridEditing.h"
#include "common/GridFind.h"
#include "common/MessageBox.h"
#include "common/StatusPanes.h"
#include "common/StepMenuText.h"
#include "common/grid/CListCtrlEx.h"
#include "older/ui/CAboutDlg.h"
#include "older/ui/CEditDialog.h"
#include "older/ui/COrvoINIApp.h"
#include "older/ui/COrvoINIView.h"
#include "platform/FileError.h"
#include "resources/orvoini/OrvoResources.h"

namespace orvoini {

// The order matters: the toolbar and status bar builders look up actions that the menus are
// expected to have made, GridFind takes the status panes by reference, and UpdateCommands needs
// the finished actions and the view.
CMainFrame::CMainFrame(COrvoINIApp& app, QWidget* parent) : QMainWindow(parent), app_(app) {
  setObjectName(QStringLiteral("128"));
  setWindowIcon(ApplicationIcon());
  view_ = new COrvoINIView(app_, this);
  setCentralWidget(view_);
  BuildMenus();
  BuildToolbar();
  BuildStatusBar();
  find_ = new common::GridFind(*this, *statusPanes_, [this]() -> QTableView* {
    CEditDialog* page = view_->ShownPage();
    return page ? page->Grid() : nullptr;
  });
  connect(view_, &COrvoINIView::TitleChanged, this, &CMainFrame::SetDocumentTitle);
  // OpenDocument ignores the path it remembers, so a closed file could not be opened again if the
  // path stayed.
  connect(view_, &COrvoINIView::DocumentClosed, this, [this] { documentPath_.clear(); });
  connect(view_, &COrvoINIView::StateChanged, this, &CMainFrame::UpdateCommands);
  SetDocumentTitle(UntitledTitle());
  UpdateRecentFiles();
  UpdateCommands();
  resize(800, 560);
}

// Taking the window down hides an open in-place editor, which ends the edit and reports it while
// only the window's base classes are left.
CMainFrame::~CMainFrame() { disconnect(view_, nullptr, this, nullptr); }

// The builders and UpdateCommands use the result without a test, so their ids must have gone
// through MakeAction before.
QAction* CMainFrame::Action(int id) const {
  const auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : found->second;
}

QAction* CMainFrame::MakeAction(int id) {
  if (QAction* existing = Action(id)) return existing;
  QString text = CommandText(id);
  // A tab separates the label from the key name; the key comes from setShortcuts, so "X\tY" is cut
  // to "X".
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  if (tab >= 0) text.truncate(tab);
  auto* action = new QAction(text, this);
  action->setObjectName(QString::number(id));
  action->setShortcuts(CommandShortcuts(id));
  action->setStatusTip(CommandPrompt(id));
  // Grey until some later code enables it, so a command without a handler cannot be chosen.
  action->setEnabled(false);
  // Belonging to the window lets the shortcut work for an action that no menu or toolbar holds.
  addAction(action);
  actions_[id] = action;
  return action;
}

void CMainFrame::BuildMenus() {
  for (const Popup& popup : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(popup.title);
    for (int id : popup.commands) {
      if (id == kSeparator) {
        menu->addSeparator();
        continue;
      }
      menu->addAction(MakeAction(id));
      // The menu table names the first recent file alone; the others take the ids that follow it,
      // so kRecentFileCount consecutive ids must be free. A count of 4 gives offsets 0 to 3.
      if (id == kIdRecentFile1) {
        recentActions_.append(Action(id));
        for (int i = 1; i < kRecentFileCount; ++i) {
          QAction* entry = MakeAction(kIdRecentFile1 + i);
          entry->setVisible(false);
          menu->addAction(entry);
          recentActions_.append(entry);
        }
      }
    }
  }
  MakeAction(kIdNew);
  MakeAction(kIdPrint);
  MakeAction(kIdNextPane);
  MakeAction(kIdPreviousPane);

  const auto enable = [this](int id, auto handler) {
    QAction* action = Action(id);
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, handler);
  };
  enable(kIdOpen, &CMainFrame::OpenWithDialog);
  enable(kIdNew, &CMainFrame::NewDocument);
  enable(kIdSave, [this] { view_->Save(); });
  enable(kIdExit, [this] { close(); });
  enable(kIdExport, [this] { view_->Export(); });
  enable(kIdChooseTextTable, &CMainFrame::ChooseTextTable);
  enable(kIdEdition, &CMainFrame::ToggleEdition);
  enable(kIdAbout, &CMainFrame::About);
  enable(kIdUndo, [this] { view_->Undo(); });
  enable(kIdRedo, [this] { view_->Redo(); });
  // Connects without enabling, since UpdateCommands decides that by whether a page is shown. The
  // page is looked up at the trigger, not now, because tabs change.
  const auto onShownGrid = [this](int id, auto act) {
    connect(Action(id), &QAction::triggered, this, [this, act] {
      if (CEditDialog* page = view_->ShownPage()) act(*page->Grid());
    });
  };
  onShownGrid(kIdCopy, [](QTableView& grid) { common::CopySelectedCells(grid); });
  onShownGrid(kIdCut, [](QTableView& grid) { common::CutSelectedCells(grid); });
  onShownGrid(kIdPaste, [](QTableView& grid) { common::PasteIntoGrid(grid); });
  connect(Action(kIdFind), &QAction::triggered, this, [this] { find_->OpenFind(); });
  connect(Action(kIdReplace), &QAction::triggered, this, [this] { find_->OpenReplace(); });
  connect(Action(kIdGoTo), &QAction::triggered, this, [this] { find_->GoTo(); });
  Action(kIdEdition)->setCheckable(true);
  for (int i = 0; i < recentActions_.size(); ++i) {
    // Captures the slot, not the path: the list changes while the action stays, and the bounds
    // test covers a slot that has no file.
    connect(recentActions_[i], &QAction::triggered, this, [this, i] {
      if (i < recent_.Files().size()) OpenDocument(recent_.Files()[i]);
    });
  }
}

void CMainFrame::BuildToolbar() {
  toolbar_ = addToolBar(QStringLiteral("128"));
  toolbar_->setObjectName(QStringLiteral("128"));
  toolbar_->setIconSize(QSize(16, 15));
  toolbar_->setMovable(true);
  toolbar_->setFloatable(true);
  for (int id : MainToolbar()) {
    if (id == kSeparator) {
      toolbar_->addSeparator();
      continue;
    }
    QAction* action = MakeAction(id);
    action->setIcon(ToolbarIcon(id));
    action->setToolTip(action->text().remove(QLatin1Char('&')));
    toolbar_->addAction(action);
  }
  QAction* toolbarToggle = Action(kIdToolbar);
  toolbarToggle->setCheckable(true);
  toolbarToggle->setChecked(true);
  toolbarToggle->setEnabled(true);
  connect(toolbarToggle, &QAction::toggled, toolbar_, &QWidget::setVisible);
  // The two connections form a loop that ends by itself: setChecked with the state already held
  // emits no toggled.
  connect(toolbar_, &QToolBar::visibilityChanged, toolbarToggle, &QAction::setChecked);
}

void CMainFrame::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  statusPanes_ = new common::StatusPanes(*this, IdleStatusText());
  QAction* statusToggle = Action(kIdStatusBar);
  statusToggle->setCheckable(true);
  statusToggle->setChecked(true);
  statusToggle->setEnabled(true);
  connect(statusToggle, &QAction::toggled, bar, &QWidget::setVisible);
}

bool CMainFrame::OpenDocument(const QString& path) {
  // The rest works on this copy, so `path` may refer to an entry of the recent list that is
  // changed below.
  const QString full = QFileInfo(path).absoluteFilePath();
  if (!documentPath_.isEmpty() && full == documentPath_) return true;
  if (!view_->Open(common::QStringToPath(full))) {
    recent_.Remove(full);
    UpdateRecentFiles();
    return false;
  }
  documentPath_ = full;
  recent_.Add(full);
  UpdateRecentFiles();
  return true;
}

void CMainFrame::NewDocument() {
  documentPath_.clear();
  SetDocumentTitle(UntitledTitle());
}

void CMainFrame::OpenWithDialog() {
  const QString path = common::FileDialog::GetOpenFileName(this, {}, {}, {});
  if (!path.isEmpty()) OpenDocument(path);
}

void CMainFrame::ChooseTextTable() {
  // Comes before the dialog because a successful choice empties the text history.
  if (!view_->ConfirmDiscardTexts()) return;
  const QString path = common::FileDialog::GetOpenFileName(this, {}, {}, {});
  if (path.isEmpty()) return;
  const QFileInfo file(path);
  const QString shown = QDir::toNativeSeparators(path);
  // Tested here so that an unreadable file gets another message than a readable one that is no
  // text table.
  if (!file.isFile() || !file.isReadable()) {
    common::MessageBox::Warn(this, QStringLiteral("无法读取TermText文件“%1”").arg(shown));
    return;
  }
  try {
    if (!app_.ChooseTextTable(common::QStringToPath(file.absoluteFilePath()))) {
      common::MessageBox::Warn(
          this, QStringLiteral("“%1”不是TermText文件，仍使用原来的TermText").arg(shown));
      return;
    }
  } catch (const platform::FileError& error) {
    common::MessageBox::Warn(this, QString::fromUtf8(error.what()));
    return;
  }
  // Recovery works on the application's current table, so it must follow the switch.
  view_->OfferTextTableRecovery();
  view_->RefreshPages();
  UpdateCommands();
}

void CMainFrame::ToggleEdition() {
  try {
    app_.ToggleEdition();
  } catch (const platform::FileError& error) {
    common::MessageBox::Warn(this, QString::fromUtf8(error.what()));
  }
  // Also runs after a failed write: the click has already flipped the checkable action, and
  // UpdateCommands sets the mark back to the flag.
  view_->RefreshPages();
  UpdateCommands();
}

void CMainFrame::About() {
  CAboutDlg dialog(this);
  dialog.exec();
}

void CMainFrame::UpdateCommands() {
  Action(kIdSave)->setEnabled(view_->CanSave());
  for (int id : {kIdCopy, kIdCut, kIdPaste, kIdFind, kIdReplace, kIdGoTo})
    Action(id)->setEnabled(view_->ShownPage() != nullptr);
  // The menu names the step: "撤消 修改 32 行(&U)".
  const auto showStep = [this](int id, const QUndoStack* history, bool undo) {
    const QString step =
        history == nullptr ? QString() : (undo ? history->undoText() : history->redoText());
    const QString text =
        common::WithStepName(CommandText(id), step).section(QLatin1Char('\t'), 0, 0);
    QAction* action = Action(id);
    action->setEnabled(history != nullptr);
    action->setText(text);
    // Strips the mnemonic at the end: "撤消 修改 32 行(&U)" becomes "撤消 修改 32 行".
    action->setToolTip(QString(text).remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))));
  };
  showStep(kIdUndo, view_->HistoryToUndo(), true);
  showStep(kIdRedo, view_->HistoryToRedo(), false);
  // setChecked emits toggled but not triggered, so this does not call ToggleEdition again.
  Action(kIdEdition)->setChecked(app_.SimplifiedEdition());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (view_->ConfirmDiscardAll()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void CMainFrame::UpdateRecentFiles() {
  const QStringList& files = recent_.Files();
  for (int i = 0; i < recentActions_.size(); ++i) {
    QAction* action = recentActions_[i];
    if (i < files.size()) {
      // The path is inserted last, so a percent sign in it is not taken for a placeholder.
      action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
      action->setEnabled(true);
      action->setVisible(true);
    } else if (i == 0) {
      // An empty list keeps its first slot as a disabled placeholder; the others are hidden.
      action->setText(CommandText(kIdRecentFile1));
      action->setEnabled(false);
      action->setVisible(true);
    } else {
      action->setVisible(false);
    }
  }
}

void CMainFrame::SetDocumentTitle(const QString& title) {
  documentTitle_ = title;
  setWindowTitle(QStringLiteral("%1 - %2").arg(title, ApplicationTitle()));
}

}  // namespace orvoini
