#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "common/MessageBox.h"
#include "newer/data/SIniData.h"

class QUndoStack;

namespace pelkini {

class CMainFrame;
class CPelkIniDoc;

// The program-wide state every document and dialog reads: the settings file, the shared text
// table and the category table. Owns the main frame and, through it, the documents.
class CPelkIniApp : public QObject {
  Q_OBJECT

 public:
  explicit CPelkIniApp(const QString& settingsPath);
  ~CPelkIniApp() override;

  // Reads the text table named in the settings file, shows the main frame and opens `file` when
  // given. False when the frame cannot be created.
  bool InitInstance(const QString& file = {});
  // Opens every file named, in order (the desktop hands several files at once).
  bool InitInstance(const QStringList& files);

  newer::SAppState& State() { return m_state; }
  const newer::SAppState& State() const { return m_state; }
  CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
  QString SettingsPath() const;

  std::vector<CPelkIniDoc*> Documents() const;
  // The open document on the same file as `path` (compared as canonical paths), or null.
  CPelkIniDoc* FindOpenDocument(const QString& path) const;
  // Whether `path` names the current text table's file.
  bool IsTermTextPath(const QString& path) const;
  QString TermTextPath() const;

  // Command 32774: lets the user choose the text table file.
  void OnTermText();
  // Makes `path` the text table; the body of the command once a file is chosen.
  void SelectTermText(const QString& path);

  // Unsaved changes of the shared text table that no open document shows any more.
  void SetTermTextModified(bool modified) { m_bTermTextModified = modified; }
  bool TermTextModified() const { return m_bTermTextModified && m_state.m_pTermText; }
  bool TakeTermTextModified();
  // Asks about those changes and saves them; false when the user cancels or saving fails.
  bool QuerySaveTermText();
  // Before the shared text table is written: Overwrite when its file holds what was read (or
  // saved) here, else the user's answer to 覆盖 / 重新载入 / 取消.
  common::MessageBox::Answer AskAboutTermTextOnDisk();
  // Reads the shared text table's file again in place of the one in memory, dropping its changes
  // and their history; false (nothing changed) when it can no longer be read.
  bool ReloadTermText();

  // The undo stack of a model, made on first use. It is kept here, beside the model rather than
  // in a document, because the shared text table outlives the documents that show it and passes
  // between the application and a document when another text table is chosen.
  QUndoStack* UndoStackOf(const newer::SIniData* data);
  // The model is about to be deleted: its steps go with it.
  void ForgetUndoStack(const newer::SIniData* data);

  // The shared text table was replaced or changed: category columns must be drawn again.
  void NotifyTermTextReplaced();

 signals:
  void termTextChanged();

 private:
  bool IsUsedByDocument(const newer::SIniData* data) const;
  void DiscardTermText();

  newer::SAppState m_state;
  std::unique_ptr<CMainFrame> m_pMainFrame;
  bool m_bTermTextModified = false;
  std::map<const newer::SIniData*, QUndoStack*> m_undoStacks;
};

}  // namespace pelkini
