#pragma once

#include <QMainWindow>
#include <QString>
#include <map>

#include "common/RecentFileList.h"

class QAction;
class QMenu;
class QToolBar;

namespace common {
class GridFind;
class StatusPanes;
}  // namespace common

namespace orvoini {

class COrvoINIApp;
class COrvoINIView;

// The main window: menu 128, toolbar 128, the status bar, the application commands and the
// document, which only remembers the path of the last file opened through it.
class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit CMainFrame(COrvoINIApp& app, QWidget* parent = nullptr);
  ~CMainFrame() override;

  COrvoINIView* View() const { return view_; }
  // The action of a command id, or nullptr.
  QAction* Action(int id) const;

  // Opens a file as the document does: nothing when it is the document's path already.
  bool OpenDocument(const QString& path);
  void NewDocument();
  const QString& DocumentPath() const { return documentPath_; }
  QString DocumentTitle() const { return documentTitle_; }

  void ChooseTextTable();
  void ToggleEdition();
  void About();
  void OpenWithDialog();
  void UpdateCommands();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* MakeAction(int id);
  void BuildMenus();
  void BuildToolbar();
  void BuildStatusBar();
  void UpdateRecentFiles();
  void SetDocumentTitle(const QString& title);

  COrvoINIApp& app_;
  COrvoINIView* view_;
  QToolBar* toolbar_ = nullptr;
  common::StatusPanes* statusPanes_ = nullptr;
  common::GridFind* find_ = nullptr;
  std::map<int, QAction*> actions_;
  QList<QAction*> recentActions_;
  common::RecentFileList recent_{QStringLiteral("OrvoINI"), QStringLiteral("OrvoINI")};
  QString documentPath_;
  QString documentTitle_;
};

}  // namespace orvoini
