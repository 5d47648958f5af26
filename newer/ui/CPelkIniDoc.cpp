/*
 * Ties one open file to its model, lock, undo stack and recovery journal. Opening takes the lock,
 * then borrows the shared text table or loads a model of its own, and follows the undo stack last,
 * since that needs the model. Who deletes the model is decided by comparing its pointer with the
 * application's table at that moment, so ownership can move without the document being told. The
 * modified state follows the stack's clean mark, apart from changes taken over with the shared
 * table. OnCloseDocument has to run before destruction for unsaved changes of that table to reach
 * the application.
 */
#include "newer/ui/CPelkIniDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>

#include "common/DocumentLocking.h"
#include "common/GbkText.h"
#include "common/LongWork.h"
#include "common/MessageBox.h"
#include "newer/data/SIniData.h"
#include "newer/ui/CPelkIniApp.h"
#include "newer/ui/ChangeJournal.h"
#include "platform/FileError.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini {
namespace {

// Reads the file into `data`, a large one on a worker thread; false when it cannot be read or the
// user cancelled the reading (common::LongWork::LastCancelled()).
bool LoadData(newer::SIniData& data, const std::string& file, const QString& path,
              QWidget* parent) {
  bool loaded = false;
  const QFileInfo info(path);
  // Run's own result and the load's result must both be true. The && reads `loaded` only after Run
  // has returned.
  return common::LongWork::Run(parent, QStringLiteral("正在读取“%1”…").arg(info.fileName()),
                               static_cast<uint64_t>(info.size()),
                               [&] { loaded = data.Load(file) != 0; }) &&
         loaded;
}

}  // namespace

CPelkIniDoc::CPelkIniDoc(CPelkIniApp& app, QObject* parent) : QObject(parent), m_app(app) {}

CPelkIniDoc::~CPelkIniDoc() {
  // The shared text table belongs to the application, whatever path this document has now.
  if (!IsSharedTermText() && m_pData) {
    // The stack is found by the model's address, so it goes while that address is still the
    // model's.
    m_app.ForgetUndoStack(m_pData);
    delete m_pData;
  }
}

QUndoStack* CPelkIniDoc::UndoStack() const {
  return m_pData ? m_app.UndoStackOf(m_pData) : nullptr;
}

void CPelkIniDoc::FollowUndoStack() {
  QUndoStack* stack = UndoStack();
  // Needs a model, so callers set m_pData first. The signal tells only of changes: a stack that is
  // already away from its clean step has to be handled by the caller. With `this` as context the
  // connection ends with the document, though the stack may live on.
  connect(stack, &QUndoStack::cleanChanged, this, [this](bool clean) { SetModified(!clean); });
}

bool CPelkIniDoc::IsSharedTermText() const {
  // The first test keeps a document without a model from matching an application without a table,
  // where both pointers are null.
  return m_pData && m_pData == m_app.State().m_pTermText;
}

bool CPelkIniDoc::OnOpenDocument(const QString& path, QWidget* messageParent) {
  const QFileInfo info(path);
  // Opening the file once shows that it can be read before the user is asked anything about locks.
  QFile probe(path);
  if (!info.isFile() || !probe.open(QIODevice::ReadOnly)) {
    common::MessageBox::Warn(messageParent,
                             QString::fromUtf8(kCannotOpen).arg(QDir::toNativeSeparators(path)));
    return false;
  }
  probe.close();
  const common::LockChoice locking =
      common::LockDocument(messageParent, common::QStringToPath(path), m_pLock);
  // From here on a failed or cancelled opening leaves m_pData null, as the model is stored only
  // after it has loaded.
  if (locking == common::LockChoice::kCancel) return false;
  m_bReadOnly = locking == common::LockChoice::kReadOnly;
  newer::SAppState& state = m_app.State();
  const std::string file = common::QStringToPath(path);
  if (m_app.IsTermTextPath(path)) {
    if (state.m_pTermText) {
      m_pData = state.m_pTermText;
      SetPathName(path);
      // In the test that follows, TakeTermTextModified stands first so that the application's flag
      // is cleared in any case; the stack is looked at only when the flag was not set.
      FollowUndoStack();
      // Changes left in the shared text table by a document closed unsaved come back with it,
      // and so does its undo stack.
      if (m_app.TakeTermTextModified() || !UndoStack()->isClean()) SetModified(true);
      return true;
    }
    // The settings name this file but no table is loaded, for instance because the file was
    // missing at start-up. The model read here becomes the shared one.
    auto* data = new newer::SIniData(&state);
    if (!LoadData(*data, file, path, messageParent)) {
      delete data;
      // A cancelled reading was the user's own choice and gets no message.
      if (!common::LongWork::LastCancelled())
        common::MessageBox::Warn(
            messageParent, QString::fromUtf8(kCannotOpen).arg(QDir::toNativeSeparators(path)));
      return false;
    }
    m_pData = data;
    // From this line the application owns the model, and the destructor here leaves it alone.
    state.m_pTermText = data;
    SetPathName(path);
    FollowUndoStack();
    m_app.NotifyTermTextReplaced();
    return true;
  }
  auto* data = new newer::SIniData(&state);
  if (!LoadData(*data, file, path, messageParent)) {
    delete data;
    if (!common::LongWork::LastCancelled())
      common::MessageBox::Warn(messageParent,
                               QString::fromUtf8(kCannotOpen).arg(QDir::toNativeSeparators(path)));
    return false;
  }
  m_pData = data;
  SetPathName(path);
  FollowUndoStack();
  return true;
}

bool CPelkIniDoc::ChangedOnDisk() {
  return m_pData && platform::ContentChangedSince(m_pData->loadedVersion,
                                                  common::QStringToPath(m_strPathName));
}

// Neither the path nor the modified state changes here, even on success; marking the step as saved
// is left to SetModifiedFlag.
bool CPelkIniDoc::OnSaveDocument(const QString& path, QWidget* messageParent) {
  if (!m_pData) return false;
  try {
    const std::string target = common::QStringToPath(path);
    const auto& loaded = m_pData->loadedVersion.stamp;
    // The size of the file as last read or saved measures the work, or 0 without a stamp. It is
    // taken before the work replaces that stamp.
    common::LongWork::RunToEnd(messageParent,
                               QStringLiteral("正在保存“%1”…").arg(QFileInfo(path).fileName()),
                               loaded ? static_cast<uint64_t>(loaded->size) : 0, [&] {
                                 m_pData->Save(target);
                                 // What the next save compares the file with: read back as any
                                 // other program sees it.
                                 m_pData->loadedVersion = platform::ReadFileVersion(target);
                               });
    // Reached only when both the write and the reading back succeeded, so the journal never refers
    // to a version that was not written.
    if (m_journal) m_journal->SetDocument(target, m_pData->loadedVersion.stamp);
  } catch (const platform::FileError& error) {
    common::MessageBox::Warn(
        messageParent, QString::fromUtf8(kSaveFailed)
                           .arg(QDir::toNativeSeparators(path), QString::fromUtf8(error.what())));
    return false;
  }
  return true;
}

void CPelkIniDoc::SetJournal(std::unique_ptr<ChangeJournal> journal) {
  m_journal = std::move(journal);
}

bool CPelkIniDoc::NoticeDiskVersion() {
  const std::optional<platform::FileStamp> now =
      platform::ReadFileStamp(common::QStringToPath(m_strPathName));
  // m_noticed starts empty, so the first stamp read counts as new. The same stamp again gives
  // false, and a later, different one gives true once more.
  if (now == m_noticed) return false;
  m_noticed = now;
  return true;
}

void CPelkIniDoc::LockNewPath() {
  // Locks m_strPathName, so the new path must be set before this is called. The assignment
  // destroys the old lock object before the new lock is taken.
  m_pLock = std::make_unique<platform::DocumentLock>();
  m_pLock->Take(common::QStringToPath(m_strPathName));
  m_bReadOnly = false;
  emit titleChanged();
}

void CPelkIniDoc::OnCloseDocument() {
  m_pLock.reset();
  if (m_journal) m_journal->Remove();
  if (IsSharedTermText()) {
    // The flag is only ever raised here: an unmodified document does not clear changes the
    // application already knows of.
    if (m_bModified) m_app.SetTermTextModified(true);
    // With the pointer gone, the destructor has nothing to delete and UndoStack() returns null.
    m_pData = nullptr;
  }
}

void CPelkIniDoc::SetPathName(const QString& path) {
  m_strPathName = QFileInfo(path).absoluteFilePath();
  emit titleChanged();
}

QString CPelkIniDoc::Title() const { return QFileInfo(m_strPathName).fileName(); }

QString CPelkIniDoc::TitleWithState() const {
  const QString title = m_bReadOnly ? Title() + common::ReadOnlyMark() : Title();
  return m_bModified ? title + QStringLiteral(" *") : title;
}

void CPelkIniDoc::SetModifiedFlag(bool modified) {
  if (!modified) {
    // setClean() reaches SetModified through the signal only if the stack was not clean already.
    // The direct call below covers changes taken over with a clean stack.
    if (QUndoStack* stack = UndoStack()) stack->setClean();
  }
  SetModified(modified);
}

void CPelkIniDoc::SetModified(bool modified) {
  // One save can arrive here twice, through the signal and directly; the second call must not
  // announce a change again.
  if (m_bModified == modified) return;
  m_bModified = modified;
  emit modifiedChanged(modified);
  emit titleChanged();
}

}  // namespace pelkini
