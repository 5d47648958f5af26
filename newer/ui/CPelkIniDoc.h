#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "platform/DocumentLock.h"
#include "platform/FileStamp.h"

class QUndoStack;
class QWidget;

namespace newer {
class SIniData;
}

namespace pelkini {

class CPelkIniApp;
class ChangeJournal;

// One opened file: its model, its path and whether it holds unsaved changes. A document on the
// text table's path borrows the application's shared text table instead of reading the file.
// The changes of the model are steps on its undo stack; the document is modified while the stack
// is away from the state last saved.
class CPelkIniDoc : public QObject {
  Q_OBJECT

 public:
  explicit CPelkIniDoc(CPelkIniApp& app, QObject* parent = nullptr);
  ~CPelkIniDoc() override;

  // The new-document command never yields a document.
  bool OnNewDocument() { return false; }
  // Reads the file (or borrows the shared text table); reports a failure in a message box.
  bool OnOpenDocument(const QString& path, QWidget* messageParent);
  // Writes the model to `path`; on failure shows the reason and keeps the modified state.
  bool OnSaveDocument(const QString& path, QWidget* messageParent);
  // Another program changed or replaced the file since it was read or last saved here; a file
  // only touched since, its bytes unchanged, is no change.
  bool ChangedOnDisk();
  // Opened read-only because another program holds the file's lock: saving asks for a name.
  bool IsReadOnly() const { return m_bReadOnly; }
  // After a save under a new name: that file's lock is taken and the document is editable.
  void LockNewPath();
  // Lets go of the shared text table, which outlives the document.
  void OnCloseDocument();

  newer::SIniData* Data() const { return m_pData; }
  bool IsSharedTermText() const;
  QString PathName() const { return m_strPathName; }
  void SetPathName(const QString& path);
  QString Title() const;
  QString TitleWithState() const;

  // The undo stack of the model shown, which the application keeps beside the model.
  QUndoStack* UndoStack() const;

  bool IsModified() const { return m_bModified; }
  // True the first time the file's present version is noticed, so that a change is told once.
  bool NoticeDiskVersion();

  // The recovery journal of the model (null for the shared text table, which outlives its
  // documents).
  ChangeJournal* Journal() const { return m_journal.get(); }
  void SetJournal(std::unique_ptr<ChangeJournal> journal);
  // False marks the current step as the saved one.
  void SetModifiedFlag(bool modified);

 signals:
  void modifiedChanged(bool modified);
  void titleChanged();

 private:
  void FollowUndoStack();
  void SetModified(bool modified);

  CPelkIniApp& m_app;
  newer::SIniData* m_pData = nullptr;
  QString m_strPathName;
  bool m_bModified = false;
  std::unique_ptr<platform::DocumentLock> m_pLock;
  bool m_bReadOnly = false;
  std::optional<platform::FileStamp> m_noticed;
  std::unique_ptr<ChangeJournal> m_journal;
};

}  // namespace pelkini
