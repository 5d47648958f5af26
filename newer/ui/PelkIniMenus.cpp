/*
 * Keeps one QAction per command id and shares it among both menu bars, the context menu, the
 * toolbar and the shortcuts, so enabling or checking it shows in all of them. The constructor
 * walks the resource tables, and Ensure makes an action the first time an id turns up. Later steps
 * only look actions up by id, so they have to come after the menus are built. Menus and actions
 * are children of the owner widget, which deletes them.
 */
#include "newer/ui/PelkIniMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>

#include "common/CommandIcons.h"
#include "common/CommandPrompts.h"
#include "common/StepMenuText.h"

namespace pelkini {

PelkIniMenus::PelkIniMenus(QWidget* owner) : m_pOwner(owner) {
  m_noDocument = Build(kMenuNoDocument);
  m_document = Build(kMenuDocument);
  m_pContext = new QMenu(QString::fromUtf8(kContextMenuTitle), owner);
  m_pContext->setObjectName(QString::number(kIdContextMenu));
  for (const MenuItem& item : kContextMenu) m_pContext->addAction(Ensure(item.id, item.text));
  for (const MenuItem& item : kKeyOnlyCommands) Ensure(item.id, item.text);

  // Gathered per id first because setShortcuts replaces the whole list: a command with two
  // accelerators keeps both, and a shortcut Ensure took from the menu text gives way to them.
  std::map<int, QList<QKeySequence>> shortcuts;
  for (const Accelerator& accelerator : kAccelerators) {
    shortcuts[accelerator.id].append(QKeySequence(QString::fromUtf8(accelerator.keys)));
  }
  for (const auto& [id, keys] : shortcuts) {
    if (QAction* action = Action(id)) action->setShortcuts(keys);
  }
  for (const int id : kUnhandledCommands) {
    if (QAction* action = Action(id)) action->setEnabled(false);
  }
  // No null check here: these four ids must occur in the tables read above.
  for (const int id : {kIdTermText, kIdTraditionalEdition, kIdViewToolbar, kIdViewStatusBar}) {
    Action(id)->setCheckable(true);
  }
  Action(kIdViewToolbar)->setChecked(true);
  Action(kIdViewStatusBar)->setChecked(true);
  // Shortcuts work whichever menu bar is shown.
  for (const auto& [id, action] : m_actions) owner->addAction(action);
}

QAction* PelkIniMenus::Action(int id) const {
  const auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

std::vector<QAction*> PelkIniMenus::RecentFileActions() const {
  std::vector<QAction*> actions;
  for (int i = 0; i < kRecentFileCount; ++i) actions.push_back(Action(kIdRecentFirst + i));
  return actions;
}

// The first text given for an id wins; later calls return the same action unchanged. For
// "&Open\tCtrl+O" the part after the tab becomes the shortcut, while the text keeps both parts.
QAction* PelkIniMenus::Ensure(int id, const char* text) {
  if (QAction* existing = Action(id)) return existing;
  const QString fullText = QString::fromUtf8(text);
  auto* action = new QAction(fullText, m_pOwner);
  action->setObjectName(QString::number(id));
  const qsizetype tab = fullText.indexOf(QLatin1Char('\t'));
  if (tab >= 0) action->setShortcut(QKeySequence(fullText.mid(tab + 1)));
  action->setStatusTip(CommandPromptText(id));
  m_actions[id] = action;
  m_plainTexts[id] = fullText;
  return action;
}

// Starts from the text kept by Ensure, not from the action's current one, so step names do not
// pile up over repeated calls.
void PelkIniMenus::SetStepName(int id, const QString& step) {
  QAction* action = Action(id);
  if (!action) return;
  action->setText(common::WithStepName(m_plainTexts[id], step));
}

QString PelkIniMenus::CommandPromptText(int id) {
  for (const CommandPrompt& prompt : kCommandPrompts) {
    if (prompt.id == id) return QString::fromUtf8(prompt.text);
  }
  return common::StandardCommandPrompt(id);
}

QIcon PelkIniMenus::ApplicationIcon() {
  return common::LetterIcon(QColor(30, 90, 160), QStringLiteral("P"));
}

// Nests the flat item list with a stack of open menus: kPopup pushes one, kEnd pops it, and a
// popup met with an empty stack is top level. Other items go to the innermost open menu, so they
// must stand inside a popup.
QList<QMenu*> PelkIniMenus::Build(std::span<const MenuItem> items) {
  QList<QMenu*> topLevel;
  std::vector<QMenu*> open;
  for (const MenuItem& item : items) {
    if (item.id == kPopup) {
      auto* menu = new QMenu(QString::fromUtf8(item.text), m_pOwner);
      if (open.empty()) {
        topLevel.append(menu);
      } else {
        open.back()->addMenu(menu);
      }
      open.push_back(menu);
    } else if (item.id == kEnd) {
      open.pop_back();
    } else if (item.id == 0) {
      open.back()->addSeparator();
    } else if (item.id == kIdRecentFirst) {
      Ensure(kIdRecentFirst, item.text);
      // One table item stands for kRecentFileCount actions with consecutive ids; all must exist
      // before RecentFileActions collects them, or it would return null entries.
      for (int i = 1; i < kRecentFileCount; ++i) Ensure(kIdRecentFirst + i, "");
      for (QAction* action : RecentFileActions()) open.back()->addAction(action);
    } else {
      open.back()->addAction(Ensure(item.id, item.text));
    }
  }
  return topLevel;
}

void PelkIniMenus::ShowOn(QMenuBar* bar, bool documentOpen) const {
  // Takes the menus off the bar without deleting them, so they can be shown again at the next
  // switch.
  bar->clear();
  for (QMenu* menu : documentOpen ? m_document : m_noDocument) bar->addMenu(menu);
}

QToolBar* PelkIniMenus::CreateToolBar(QWidget* parent) const {
  auto* toolBar = new QToolBar(parent);
  toolBar->setObjectName(QStringLiteral("128"));
  toolBar->setIconSize(QSize(16, 15));
  toolBar->setAllowedAreas(Qt::AllToolBarAreas);
  for (const int id : kToolbar) {
    if (id == 0) {
      toolBar->addSeparator();
      continue;
    }
    QAction* action = Action(id);
    action->setIcon(common::StandardCommandIcon(id));
    // "&Open\tCtrl+O" gives the icon text "Open".
    action->setIconText(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    toolBar->addAction(action);
  }
  return toolBar;
}

}  // namespace pelkini
