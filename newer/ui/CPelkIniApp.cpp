/*
 * Keeps the one text table that documents share in step with the settings file, the open documents
 * and the undo history. Start-up takes the table's path from the settings, loads it if it can and
 * only then opens documents, because a document on that path borrows the loaded object. Later the
 * table is replaced by choosing another file or by reading its own again. Both read the new table
 * before the old one goes, and an old table that a document still shows is left to that document.
 * Undo stacks are found by the model's address, so a stack is forgotten before its model is
 * deleted.
 */
#include "newer/ui/CPelkIniApp.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoStack>

#include "common/ChangedFileQuestions.h"
#include "common/FileDialog.h"
#include "common/GbkText.h"
#include "common/MessageBox.h"
#include "common/ProgramFiles.h"
#include "newer/ui/CMainFrame.h"
#include "newer/ui/CPelkIniDoc.h"
#include "platform/CodePage.h"
#include "platform/FileError.h"
#include "platform/PrivateProfile.h"
#include "resources/pelkini/PelkIniResources.h"

namespace pelkini {
namespace {

// Stands for "no table chosen", both as the stored value and as the default when the key is
// absent, so the two cases take the same way. It also stays in m_strTermTextPath, where it must be
// tested for before that string is used as a path.
constexpr const char* kNoTermText = "NULL";

// Two spellings of one file compare equal: symbolic links, "..", relative paths.
QString CanonicalPath(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  // canonicalFilePath() is empty for a file that does not exist. The fallback still tidies the
  // text, so /a/b/../c.ini becomes /a/c.ini, but it follows no links.
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// A relative path in the settings file names a file beside the settings file, wherever the
// program was started from.
std::string BesideSettingsFile(const std::string& settingsPath, const std::string& path) {
  const QString file = common::PathToQString(path);
  if (file.isEmpty() || QDir::isAbsolutePath(file)) return path;
  // With settings in /srv/p/set.ini, the value ../t.txt is joined to /srv/p/../t.txt and cleaned
  // to /srv/t.txt.
  const QDir folder = QFileInfo(common::PathToQString(settingsPath)).absoluteDir();
  return common::QStringToPath(QDir::cleanPath(folder.filePath(file)));
}

}  // namespace

CPelkIniApp::CPelkIniApp(const QString& settingsPath) {
  m_state.m_strIniPath = common::QStringToPath(settingsPath);
}

CPelkIniApp::~CPelkIniApp() {
  // The frame and its documents go before the table. A document knows the shared table by
  // comparing pointers with m_pTermText; were that already null, a document still showing the
  // table would take it for its own and delete it a second time.
  m_pMainFrame.reset();
  ForgetUndoStack(m_state.m_pTermText);
  delete m_state.m_pTermText;
  m_state.m_pTermText = nullptr;
}

QString CPelkIniApp::SettingsPath() const { return common::PathToQString(m_state.m_strIniPath); }

bool CPelkIniApp::InitInstance(const QString& file) {
  return InitInstance(file.isEmpty() ? QStringList() : QStringList{file});
}

bool CPelkIniApp::InitInstance(const QStringList& files) {
  m_pMainFrame = std::make_unique<CMainFrame>(*this);
  connect(this, &CPelkIniApp::termTextChanged, m_pMainFrame.get(), &CMainFrame::OnTermTextChanged);

  const std::string setting =
      platform::GetProfileString(m_state.m_strIniPath, "PelkIni", "TermText", kNoTermText);
  // The raw setting is compared before any conversion, so the marker is not turned into a file
  // name beside the settings file.
  m_state.m_strTermTextPath =
      setting == kNoTermText
          ? setting
          : BesideSettingsFile(m_state.m_strIniPath, platform::GbkToUtf8(setting));
  // The table reaches m_pTermText only after a successful load. A missing or unreadable file is
  // passed over without a message and the path is kept, so a document opened on that path later
  // supplies the table.
  auto* termText = new newer::SIniData(&m_state);
  const QString termTextPath = TermTextPath();
  if (m_state.m_strTermTextPath != kNoTermText && QFileInfo(termTextPath).isFile() &&
      termText->LoadTextTable(m_state.m_strTermTextPath, 0)) {
    m_state.m_pTermText = termText;
  } else {
    delete termText;
  }

  m_pMainFrame->show();
  if (const QString problem = common::SettingsFileProblem(SettingsPath()); !problem.isEmpty())
    common::MessageBox::Warn(m_pMainFrame.get(), problem);
  // Opened after the table is in place: a file that is the table itself then borrows the loaded
  // object instead of reading it again.
  for (const QString& file : files) m_pMainFrame->OpenDocumentFile(file);
  m_pMainFrame->UpdateCommands();
  return true;
}

std::vector<CPelkIniDoc*> CPelkIniApp::Documents() const {
  // Without a frame the list is empty. That holds before InitInstance and also while the frame is
  // being destroyed, since reset() clears the pointer first.
  return m_pMainFrame ? m_pMainFrame->Documents() : std::vector<CPelkIniDoc*>{};
}

CPelkIniDoc* CPelkIniApp::FindOpenDocument(const QString& path) const {
  const QString wanted = CanonicalPath(path);
  for (CPelkIniDoc* doc : Documents()) {
    if (CanonicalPath(doc->PathName()) == wanted) return doc;
  }
  return nullptr;
}

bool CPelkIniApp::IsTermTextPath(const QString& path) const {
  // The marker would otherwise be resolved as a file named NULL in the working directory.
  if (m_state.m_strTermTextPath == kNoTermText) return false;
  return CanonicalPath(path) == CanonicalPath(TermTextPath());
}

QString CPelkIniApp::TermTextPath() const {
  return common::PathToQString(m_state.m_strTermTextPath);
}

bool CPelkIniApp::IsUsedByDocument(const newer::SIniData* data) const {
  for (CPelkIniDoc* doc : Documents()) {
    // Objects are compared, not paths: after a reload a document can still show the former object
    // of the same file.
    if (doc->Data() == data) return true;
  }
  return false;
}

// Hands the flag over: a second call returns false. The document that takes it carries the changes
// as its own modified state from then on.
bool CPelkIniApp::TakeTermTextModified() {
  const bool modified = TermTextModified();
  m_bTermTextModified = false;
  return modified;
}

// True means the caller may go on, because the changes were saved, dropped or never there.
bool CPelkIniApp::QuerySaveTermText() {
  if (!TermTextModified()) return true;
  QWidget* parent = m_pMainFrame.get();
  switch (common::MessageBox::AskSave(parent, QString::fromUtf8(kAskSaveTermText))) {
    case common::MessageBox::Answer::Save:
      switch (AskAboutTermTextOnDisk()) {
        case common::MessageBox::Answer::Overwrite:
          break;
        case common::MessageBox::Answer::Reload:
          // Reading the file again drops the changes, so nothing is left to save and a successful
          // reload counts as done.
          return ReloadTermText();
        default:
          return false;
      }
      try {
        m_state.m_pTermText->Save();
        // The version is read back after the write, so the next check compares the file with what
        // was written here and not with what was first loaded.
        m_state.m_pTermText->loadedVersion = platform::ReadFileVersion(m_state.m_pTermText->path);
      } catch (const platform::FileError& error) {
        common::MessageBox::Warn(parent, QString::fromUtf8(kSaveFailed)
                                             .arg(common::PathToQString(m_state.m_pTermText->path),
                                                  QString::fromUtf8(error.what())));
        return false;
      }
      m_bTermTextModified = false;
      // Without the clean mark, a document that borrows the table later would find its stack away
      // from the saved step and show itself as modified.
      UndoStackOf(m_state.m_pTermText)->setClean();
      return true;
    case common::MessageBox::Answer::Discard:
      // Only the question is settled: the table in memory keeps its changed texts.
      m_bTermTextModified = false;
      return true;
    default:
      return false;
  }
}

common::MessageBox::Answer CPelkIniApp::AskAboutTermTextOnDisk() {
  newer::SIniData* table = m_state.m_pTermText;
  if (!platform::ContentChangedSince(table->loadedVersion, table->path))
    return common::MessageBox::Answer::Overwrite;
  const QString name = QFileInfo(common::PathToQString(table->path)).fileName();
  return common::AskSaveOverChangedFile(m_pMainFrame.get(), name);
}

bool CPelkIniApp::ReloadTermText() {
  auto fresh = std::make_unique<newer::SIniData>(&m_state);
  // The file is read into a new object first, so a failure returns with the present table, flag
  // and history as they were.
  if (!fresh->LoadTextTable(m_state.m_strTermTextPath, 0)) return false;
  // An object that a document still shows is not deleted. Once m_pTermText points elsewhere, that
  // document no longer sees it as shared and deletes it itself.
  if (m_state.m_pTermText && !IsUsedByDocument(m_state.m_pTermText)) DiscardTermText();
  m_state.m_pTermText = fresh.release();
  m_bTermTextModified = false;
  NotifyTermTextReplaced();
  return true;
}

void CPelkIniApp::OnTermText() {
  const QString path = common::FileDialog::GetOpenFileName(m_pMainFrame.get(), QString(), QString(),
                                                           QString::fromUtf8(kTermTextFilter));
  if (path.isEmpty()) return;
  SelectTermText(path);
}

QUndoStack* CPelkIniApp::UndoStackOf(const newer::SIniData* data) {
  // The reference is to the map's own slot, which is null for a new key, so the assignment below
  // stores the stack. A stack left behind by a deleted model would be given to a new model at the
  // same address.
  QUndoStack*& stack = m_undoStacks[data];
  if (!stack) stack = new QUndoStack(this);
  return stack;
}

void CPelkIniApp::ForgetUndoStack(const newer::SIniData* data) {
  const auto found = m_undoStacks.find(data);
  if (found == m_undoStacks.end()) return;
  // Clearing the stack reports a change to windows that may be closing themselves.
  found->second->disconnect();
  delete found->second;
  m_undoStacks.erase(found);
}

void CPelkIniApp::DiscardTermText() {
  ForgetUndoStack(m_state.m_pTermText);
  delete m_state.m_pTermText;
  m_state.m_pTermText = nullptr;
  m_bTermTextModified = false;
}

void CPelkIniApp::SelectTermText(const QString& path) {
  CPelkIniDoc* shown = FindOpenDocument(path);
  newer::SIniData* current = m_state.m_pTermText;
  const QString named = QDir::toNativeSeparators(path);
  // Refused before anything is asked or released: an open document can serve as the table only if
  // its model is a text table.
  if (shown && (!shown->Data() || shown->Data()->kind != newer::SIniData::kTextTable)) {
    common::MessageBox::Warn(m_pMainFrame.get(), QString::fromUtf8(kTermTextRefused).arg(named));
    return;
  }
  if (shown) {
    // Choosing the table already in use loses nothing, so nothing is asked.
    const bool sameObject = current && shown->Data() == current;
    if (!sameObject && !QuerySaveTermText()) return;
    if (current && current != shown->Data() && !IsUsedByDocument(current)) DiscardTermText();
    // The document's model becomes the shared one, and with it the duty to delete it passes from
    // the document to the application.
    m_state.m_pTermText = shown->Data();
    m_state.m_strTermTextPath = common::QStringToPath(shown->PathName());
    // While the document is open it carries the unsaved state itself; OnCloseDocument raises this
    // flag again if changes are left.
    m_bTermTextModified = false;
  } else {
    // The chosen file is read before anything is let go, so a file that is refused leaves the
    // names in use and asks nothing about their unsaved changes.
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
      common::MessageBox::Warn(m_pMainFrame.get(),
                               QString::fromUtf8(kTermTextUnreadable).arg(named));
      return;
    }
    auto chosen = std::make_unique<newer::SIniData>(&m_state);
    if (!chosen->LoadTextTable(common::QStringToPath(path), 1)) {
      common::MessageBox::Warn(m_pMainFrame.get(), QString::fromUtf8(kTermTextRefused).arg(named));
      return;
    }
    if (!QuerySaveTermText()) return;
    // An object that an open document still shows stays with that document.
    if (current && !IsUsedByDocument(current)) DiscardTermText();
    m_state.m_pTermText = chosen.release();
    m_bTermTextModified = false;
    // Stored as an absolute path, because a relative one would be looked up beside the settings
    // file at the next start.
    m_state.m_strTermTextPath = common::QStringToPath(file.absoluteFilePath());
    try {
      // A failed write only brings a warning: the chosen table stays in use until the program
      // ends.
      platform::WriteProfileString(m_state.m_strIniPath, "PelkIni", "TermText",
                                   platform::Utf8ToGbk(m_state.m_strTermTextPath));
    } catch (const platform::FileError& error) {
      common::MessageBox::Warn(
          m_pMainFrame.get(),
          QString::fromUtf8(kSettingsWriteFailed).arg(QString::fromUtf8(error.what())));
    }
  }
  m_pMainFrame->SetMessageText(TermTextPath());
  NotifyTermTextReplaced();
}

void CPelkIniApp::NotifyTermTextReplaced() { emit termTextChanged(); }

}  // namespace pelkini
