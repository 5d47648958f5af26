#include "older/ui/COrvoINIApp.h"

#include "older/data/TextConvert.h"
#include "platform/CodePage.h"
#include "platform/FileName.h"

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
    : settings_(std::move(settingsPath)), textTable_(std::make_unique<older::SIniFile>()) {
  textTable_->settingsPath = settings_.Path();
}

void COrvoINIApp::ReadSettings() {
  simplifiedEdition_ = settings_.Int(SettingsFile::ProgramSection(), EditionKey(), 0) != 0;
  cache_.SetSimplifiedEdition(simplifiedEdition_);
  const std::string stored = settings_.String(SettingsFile::ProgramSection(), TextTableKey(), "");
  if (stored.empty()) return;
  auto table = std::make_unique<older::SIniFile>();
  table->settingsPath = settings_.Path();
  if (table->LoadTextTable(ResolveTextTablePath(platform::GbkToUtf8(stored))) == 0) return;
  textTable_ = std::move(table);
  textTableLoaded_ = true;
}

void COrvoINIApp::ToggleEdition() {
  const bool flag = !simplifiedEdition_;
  settings_.Write(SettingsFile::ProgramSection(), EditionKey(), flag ? "1" : "0");
  simplifiedEdition_ = flag;
  cache_.SetSimplifiedEdition(flag);
}

void COrvoINIApp::CountTextEdit() {
  if (textTableModified_ < 0) textTableModified_ = 0;
  ++textTableModified_;
}

bool COrvoINIApp::ChooseTextTable(const std::string& path) {
  auto table = std::make_unique<older::SIniFile>();
  table->settingsPath = settings_.Path();
  if (table->LoadTextTable(path) == 0) return false;
  settings_.Write(SettingsFile::ProgramSection(), TextTableKey(), platform::Utf8ToGbk(path));
  textTable_ = std::move(table);
  textTableLoaded_ = true;
  textTableModified_ = 0;
  return true;
}

void COrvoINIApp::SaveTextTable() {
  textTable_->SaveTextTable();
  textTableModified_ = 0;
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

std::string COrvoINIApp::ResolveTextTablePath(const std::string& path) const {
  if (path.empty() || path.front() == '/') return path;
  const std::string folder = platform::FolderOf(settings_.Path());
  return folder == "." ? path : folder + "/" + path;
}

}  // namespace orvoini
