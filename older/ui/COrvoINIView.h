#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QMenu;
class QTabWidget;
class QUndoStack;

namespace common {
class OpenFileWatcher;
}

namespace orvoini {

class CEditDialog;
class COrvoINIApp;

// The tabbed main view: one table page per opened data file, with open, tab switching, close,
// save (asking about the text table first), column properties and export.
class COrvoINIView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 101;
  static constexpr int kTabId = 1000;

  explicit COrvoINIView(COrvoINIApp& app, QWidget* parent = nullptr);

  // Shows the file as a page, creating it when the path is not open yet. A file that cannot be
  // read is reported and gets no page.
  bool Open(const std::string& path);
  void SelectPage(int index);

  void Close();
  void Save();
  bool CanSave() const;
  void Properties();
  void Export();

  // Undo takes back the step done last on the shown page or in the text table, whichever came
  // later; redo brings back the step undone last. Null when there is nothing to take back.
  QUndoStack* HistoryToUndo() const;
  QUndoStack* HistoryToRedo() const;
  void Undo();
  void Redo();

  // Ends the in-place edit of every page, keeping its text, so that the commands that save,
  // export or ask about unsaved changes see it.
  void EndEdits();

  // Asks about every page and the text table with unsaved changes; false when the user cancels
  // or a save fails.
  bool ConfirmDiscardAll();
  // Asks about unsaved text table edits: true when they are saved or may be dropped.
  bool ConfirmDiscardTexts();
  // Offers the changes a crash left in the text table's recovery journal.
  void OfferTextTableRecovery();

  // The tab the tab menu's commands (close, properties) act on, as a right click on the tab strip
  // sets it; save and export act on the shown tab.
  int CurrentIndex() const { return currentIndex_; }
  void SetCurrentIndex(int index) { currentIndex_ = index; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  CEditDialog* PageAt(int index) const;
  // The page the user sees (nullptr without pages); the tab menu's commands may aim at another.
  CEditDialog* ShownPage() const;
  const std::vector<std::string>& OpenPaths() const { return paths_; }
  QTabWidget* Tabs() const { return tabs_; }
  QMenu* TabMenu() const { return tabMenu_; }
  void RefreshPages();

 signals:
  void TitleChanged(const QString& title);
  // The document forgets the path of the last file opened through it.
  void DocumentClosed();
  void StateChanged();

 private:
  void ShowTabMenu(const QPoint& globalPosition, int tab);
  bool SavePage(CEditDialog* page);
  // A page opened read-only is written under a name the user chooses, which becomes its file.
  bool SavePageAs(CEditDialog* page);
  // Writes the text table, asking first when another program changed its file; false when it was
  // neither written nor read again.
  bool SaveTextTable();
  // A page for the data file, read and connected; null (and the user told) when it cannot be.
  CEditDialog* NewPage(const std::string& path);
  // Replaces the page by one read afresh from its file, dropping its changes.
  void ReloadPage(CEditDialog* page);
  // Another program changed an open file: an unmodified page is offered to be read again, a
  // modified one warned about (its save asks before writing over the file).
  void OnFileChangedOnDisk(const QString& path);
  bool AskAboutPage(CEditDialog* page);
  // Offers the changes a crash left in the recovery journal of the page's file.
  void OfferPageRecovery(CEditDialog* page);
  // The shown path of a page, marked while the page has unsaved changes.
  QString PageTitle(int index) const;
  // Marks or unmarks the page's tab, and the title when the page is shown.
  void MarkModified(CEditDialog* page);

  COrvoINIApp& app_;
  QTabWidget* tabs_;
  common::OpenFileWatcher* watcher_;
  QMenu* tabMenu_;
  std::vector<std::string> paths_;
  std::vector<CEditDialog*> pages_;
  int currentIndex_ = 0;
};

}  // namespace orvoini
