#pragma once

#include <QMainWindow>
#include <memory>
#include <vector>

#include "common/RecentFileList.h"
#include "resources/pelkini/PelkIniResources.h"

class QAction;
class QMdiArea;
class QToolBar;

namespace common {
class GridFind;
class OpenFileWatcher;
class StatusPanes;
}  // namespace common

namespace pelkini {

class CChildFrame;
class CPelkIniApp;
class CPelkIniDoc;
class CPelkIniView;
class PelkIniMenus;

// The main window: the MDI area with one child frame per document, menus 128/129, toolbar and
// status bar. Routes every command to the application, the frame itself or the active view.
class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit CMainFrame(CPelkIniApp& app);
  ~CMainFrame() override;

  // Opens `path` as a document, or activates the document already open on that file.
  CPelkIniDoc* OpenDocumentFile(const QString& path);

  std::vector<CPelkIniDoc*> Documents() const;
  std::vector<CChildFrame*> ChildFrames() const;
  CChildFrame* ActiveChild() const;
  CPelkIniView* ActiveView() const;
  CChildFrame* ChildOf(const CPelkIniDoc* doc) const;
  QMdiArea* MdiArea() const { return m_pMdiArea; }
  QAction* Action(int id) const;
  common::RecentFileList& RecentFiles() { return m_recentFiles; }

  void SetMessageText(const QString& text);
  QString MessageText() const;

  bool SaveDocument(CPelkIniDoc* doc);
  bool SaveDocumentAs(CPelkIniDoc* doc);
  // The question before a child frame closes; false keeps it open.
  bool QueryCloseChild(CChildFrame* child);

  void UpdateCommands();
  void OnTermTextChanged();
  void ShowContextMenu(const QPoint& globalPos);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ConnectCommands();
  void OnCommand(int id);
  void OnViewCommand(int id);
  void OnFileOpen();
  void OnRecentFile(int index);
  void UpdateRecentFiles();
  void UpdateTitle();
  void RefreshAllViews();
  // Asks about one document's unsaved changes; false when the user cancels.
  bool QuerySaveDocument(CPelkIniDoc* doc);
  // Before a save over a file another program changed, the user says what to do: 覆盖 writes
  // it, 重新载入 keeps the file as it is now, 取消 neither. Write when the file did not change.
  enum class DiskChoice { Write, KeepFile, Cancel };
  DiskChoice AskAboutDiskChange(CPelkIniDoc* doc);
  bool WriteDocument(CPelkIniDoc* doc);
  // Reads the document's file again into a new window in place of its own, dropping its changes.
  void ReloadDocument(CPelkIniDoc* doc);
  // Another program changed an open file: an unmodified document is offered to be read again, a
  // modified one warned about (its save asks before writing over the file).
  void OnFileChangedOnDisk(const QString& path);

  CPelkIniApp& m_app;
  std::unique_ptr<PelkIniMenus> m_pMenus;
  QMdiArea* m_pMdiArea = nullptr;
  QToolBar* m_pToolBar = nullptr;
  common::StatusPanes* m_pStatusPanes = nullptr;
  common::GridFind* m_pFind = nullptr;
  common::OpenFileWatcher* m_pWatcher = nullptr;
  common::RecentFileList m_recentFiles{QString::fromUtf8(kOrganisation),
                                       QString::fromUtf8(kAppTitle)};
  bool m_bClosingAll = false;
  bool m_bDiscarding = false;
  bool m_bDocumentMenus = false;
  bool m_bMenusShown = false;
};

}  // namespace pelkini
