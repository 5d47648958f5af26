#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace orvoini {

// Command ids of the program's menus, accelerators and toolbar.
enum CommandId : int {
  kIdEdition = 32772,
  kIdCloseTab = 32774,
  kIdString = 32775,
  kIdChooseTextTable = 32777,
  kIdProperties = 32779,
  kIdModify = 32781,
  kIdSelectAll = 32783,
  kIdExport = 32785,
  kIdGoTo = 32800,
  kIdNew = 57600,
  kIdOpen = 57601,
  kIdSave = 57603,
  kIdPrint = 57607,
  kIdRecentFile1 = 57616,
  kIdCopy = 57634,
  kIdCut = 57635,
  kIdFind = 57636,
  kIdPaste = 57637,
  kIdReplace = 57641,
  kIdUndo = 57643,
  kIdRedo = 57644,
  kIdAbout = 57664,
  kIdExit = 57665,
  kIdNextPane = 57680,
  kIdPreviousPane = 57681,
  kIdToolbar = 59392,
  kIdStatusBar = 59393,
};

inline constexpr int kSeparator = 0;
inline constexpr int kRecentFileCount = 8;

// Menu text of a command ("\t" followed by the shortcut's display form where it has one).
QString CommandText(int id);
// The keys that trigger a command.
QList<QKeySequence> CommandShortcuts(int id);
// The status-bar prompt of a command (empty when it has none).
QString CommandPrompt(int id);

struct Popup {
  QString title;
  std::vector<int> commands;  // kSeparator between groups
};

// Menu 128 of the main frame.
std::vector<Popup> MainMenu();
// Toolbar 128.
std::vector<int> MainToolbar();
// Menu 131: popup "TAB" of the tab strip and popup "LISTCTRL" of a table page.
Popup TabPopup();
Popup ListPopup();
// A context menu of `popup` whose actions are named by their command ids and carry their
// prompts; `owner` owns them, so a hovered item's prompt reaches the main window's status bar.
QMenu* CreatePopupMenu(const Popup& popup, QWidget* owner);
// The action of command `id` in `menu`, or nullptr.
QAction* FindCommand(const QMenu& menu, int id);

QIcon ToolbarIcon(int id);
QIcon ApplicationIcon();

QString ApplicationTitle();
QString UntitledTitle();
QString IdleStatusText();
QString AboutCaption();
QString AboutText();
QString OkText();
QString CancelText();

QString TextTableModifiedQuestion();
QString NoTextTableMessage();
QString ExportDoneMessage();
QString NoneName();

}  // namespace orvoini
