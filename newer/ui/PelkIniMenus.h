#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <map>
#include <span>
#include <vector>

#include "resources/pelkini/PelkIniResources.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace pelkini {

// The commands of the program as actions named by their command ids, and the menus 128 (no
// document open), 129 (a document open) and 132 (context menu) and toolbar 128 built from them.
class PelkIniMenus {
 public:
  explicit PelkIniMenus(QWidget* owner);

  QAction* Action(int id) const;
  const std::map<int, QAction*>& Actions() const { return m_actions; }
  std::vector<QAction*> RecentFileActions() const;

  void ShowOn(QMenuBar* bar, bool documentOpen) const;
  QMenu* ContextMenu() const { return m_pContext; }
  QToolBar* CreateToolBar(QWidget* parent) const;
  // Names the step a command would take back or do again in its menu text ("撤消 修改 3 行");
  // an empty `step` gives the plain text back.
  void SetStepName(int id, const QString& step);

  // The status-bar prompt of a command.
  static QString CommandPromptText(int id);
  // The icon of the main window and of every document window.
  static QIcon ApplicationIcon();

 private:
  QAction* Ensure(int id, const char* text);
  QList<QMenu*> Build(std::span<const MenuItem> items);

  QWidget* m_pOwner;
  std::map<int, QAction*> m_actions;
  std::map<int, QString> m_plainTexts;
  QList<QMenu*> m_noDocument;
  QList<QMenu*> m_document;
  QMenu* m_pContext = nullptr;
};

}  // namespace pelkini
