/*
 * Keeps the settings, the text table and its undo history for the run, and converts stored texts
 * to the edition in use. Text edits go through SetTexts as undo steps on the table. Choosing or
 * reloading a table reads the new one first, then empties the history, then swaps the pointer, so
 * a file that cannot be read leaves the old table in use. The edition flag here and the one in the
 * display cache are changed together.
 */
#include "older/ui/COrvoINIApp.h"

#include <QUndoStack>

#include "common/DocumentJournal.h"
#include "older/data/TextConvert.h"
#include "older/ui/ChangeJournal.h"
#include "platform/CodePage.h"
#include "platform/FileName.h"
#include "platform/FileStamp.h"
#include "platform/PrivateProfile.h"

namespace orvoini {
namespace {

const std::string& EditionKey() {
  static const std::string key = Gbk("简体中文版");
  return key;
}

const std::string& TextTableKey() {
  static const std::string key = "TermText";
  return key;
}

}  // namespace

COrvoINIApp::COrvoINIApp(std::string settingsPath)
    : settings_(std::move(settingsPath)),
      textTable_(std::make_unique<older::SIniFile>()),
      textHistory_(std::make_unique<QUndoStack>()),
      textJournal_(std::make_unique<common::DocumentJournal>(JournalProgram())) {
  textTable_->settingsPath = settings_.Path();
}

// Defined here because the unique_ptr members need the full types, which the header only declares.
COrvoINIApp::~COrvoINIApp() = default;

void COrvoINIApp::ReadSettings() {
  const platform::ProfileSnapshot settings(settings_.Path());
  simplifiedEdition_ = settings.GetProfileInt(SettingsFile::ProgramSection(), EditionKey(), 0) != 0;
  cache_.SetSimplifiedEdition(simplifiedEdition_);
  const std::string stored =
      settings.GetProfileString(SettingsFile::ProgramSection(), TextTableKey(), "");
  if (stored.empty()) return;
  auto table = ReadTextTable(ResolveTextTablePath(platform::GbkToUtf8(stored)));
  if (!table) return;
  textTable_ = std::move(table);
  textTableLoaded_ = true;
}

std::unique_ptr<older::SIniFile> COrvoINIApp::ReadTextTable(const std::string& path) {
  auto table = std::make_unique<older::SIniFile>();
  table->settingsPath = settings_.Path();
  // Read before the file: a change while it is read shows as a change at the next save.
  std::optional<platform::FileStamp> stamp = platform::ReadFileStamp(path);
  // Zero means failure, and returning here leaves the journal's document and textVersion_ as they
  // were.
  if (table->LoadTextTable(path) == 0) return nullptr;
  // Every caller puts the table read in place of the one before, whose edits are dealt with.
  textJournal_->SetDocument(path, platform::ReadFileStamp(path));
  textVersion_ = {stamp, table->contentHash};
  return table;
}

void COrvoINIApp::ToggleEdition() {
  const bool flag = !simplifiedEdition_;
  // Written before the members change: a throw from Write leaves both flags on the old edition.
  settings_.Write(SettingsFile::ProgramSection(), EditionKey(), flag ? "1" : "0");
  simplifiedEdition_ = flag;
  cache_.SetSimplifiedEdition(flag);
}

int32_t COrvoINIApp::TextTableModified() const { return StepsFromClean(*textHistory_); }

void COrvoINIApp::SetTexts(const std::vector<std::pair<int32_t, std::string>>& texts,
                           const QString& name) {
  std::vector<TextChange> changes;
  for (const auto& [id, text] : texts) {
    // An id with text "a" set to "a" is skipped, set to "" it is recorded; an id without an entry
    // is skipped for "" and recorded for "b".
    const bool existed = textTable_->FindText(id) >= 0;
    const std::string& before = textTable_->GetText(id);
    // An entry the user left empty is not added.
    if (existed ? before == text : text.empty()) continue;
    changes.push_back({id, existed, before, text});
  }
  if (changes.empty()) return;
  // push runs the step's redo at once, so the table is not changed separately here.
  textHistory_->push(new TextEditStep(*textTable_, std::move(changes), name, textJournal_.get()));
}

bool COrvoINIApp::ChooseTextTable(const std::string& path) {
  auto table = ReadTextTable(path);
  if (!table) return false;
  settings_.Write(SettingsFile::ProgramSection(), TextTableKey(), platform::Utf8ToGbk(path));
  // The steps name entries of the table they were made on.
  textHistory_->clear();
  textTable_ = std::move(table);
  textTableLoaded_ = true;
  return true;
}

void COrvoINIApp::SaveTextTable() {
  textTable_->SaveTextTable();
  // Reached only when the write did not throw. The stamps are read afterwards so that the
  // program's own write does not count as a foreign change.
  textJournal_->SetDocument(textTable_->path, platform::ReadFileStamp(textTable_->path));
  textVersion_ = platform::ReadFileVersion(textTable_->path);
  textHistory_->setClean();
}

bool COrvoINIApp::TextTableChangedOnDisk() {
  return textTableLoaded_ && platform::ContentChangedSince(textVersion_, textTable_->path);
}

bool COrvoINIApp::ReloadTextTable() {
  auto table = ReadTextTable(textTable_->path);
  if (!table) return false;
  // Emptied while the old table still exists, because its steps were built on that object.
  textHistory_->clear();
  textTable_ = std::move(table);
  return true;
}

const QString& COrvoINIApp::DisplayTextOf(int32_t id) {
  return cache_.Display(textTable_->GetText(id));
}

std::string COrvoINIApp::ToDisplayBytes(const std::string& stored) const {
  return older::ToDisplayText(stored, simplifiedEdition_);
}

std::string COrvoINIApp::ToStoredBytes(const std::string& display) const {
  return older::ToStoredText(display, simplifiedEdition_);
}

// With settings in "/a/b/s.ini", "t.txt" becomes "/a/b/t.txt", while "/c/t.txt" stays as it is.
std::string COrvoINIApp::ResolveTextTablePath(const std::string& path) const {
  if (path.empty() || path.front() == '/') return path;
  const std::string folder = platform::FolderOf(settings_.Path());
  return folder == "." ? path : folder + "/" + path;
}

}  // namespace orvoini
