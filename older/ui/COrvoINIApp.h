#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "older/data/SIniFile.h"
#include "older/ui/DisplayTextCache.h"
#include "older/ui/EditCommands.h"
#include "older/ui/SettingsFile.h"
#include "platform/ContentHash.h"

class QUndoStack;

namespace common {
class DocumentJournal;
}

namespace orvoini {

// What the program holds for the whole run: the settings file, the edition flag, the text table
// with its loaded state and edit history, and the display conversions of stored texts.
class COrvoINIApp {
 public:
  explicit COrvoINIApp(std::string settingsPath);
  ~COrvoINIApp();

  const SettingsFile& Settings() const { return settings_; }

  // Reads the edition flag and loads the text table the settings name.
  void ReadSettings();

  bool SimplifiedEdition() const { return simplifiedEdition_; }
  // Inverts the edition flag and writes it as "0" or "1". Throws platform::FileError when the
  // settings file cannot be written; the flag then keeps its old value.
  void ToggleEdition();

  older::SIniFile& TextTable() { return *textTable_; }
  bool TextTableLoaded() const { return textTableLoaded_; }
  // Steps the text table is away from its saved state (0: nothing to save).
  int32_t TextTableModified() const;
  // The text table's edit history; it is emptied when another text table is chosen.
  QUndoStack& TextHistory() { return *textHistory_; }
  // Where the text table's steps are journalled.
  common::DocumentJournal* TextJournal() { return textJournal_.get(); }
  // Sets the texts of ids as one step called `name`; no step when no stored byte changes.
  void SetTexts(const std::vector<std::pair<int32_t, std::string>>& texts, const QString& name);
  // Loads another text table. On success it replaces the current one, whose unsaved edits the
  // caller has dealt with, and the settings name it; on failure nothing changes.
  bool ChooseTextTable(const std::string& path);
  // Writes the text table to its own path and marks its history saved. Throws
  // platform::FileError, keeping the history's state.
  void SaveTextTable();
  // Another program changed or replaced the text table's file since it was read or saved here.
  // A file only touched since, its bytes unchanged, is no change.
  bool TextTableChangedOnDisk();
  // Reads the text table's file again, dropping its edits and their history; false (nothing
  // changed) when it can no longer be read.
  bool ReloadTextTable();

  // The text table's text of `id` in display form (empty when the id has none).
  const QString& DisplayTextOf(int32_t id);
  // A stored text in display form.
  const QString& DisplayText(const std::string& stored) { return cache_.Display(stored); }

  std::string ToDisplayBytes(const std::string& stored) const;
  std::string ToStoredBytes(const std::string& display) const;

 private:
  // A relative text table path in the settings means one beside the settings file.
  std::string ResolveTextTablePath(const std::string& path) const;
  // The text table read from `path`, or null when it cannot be.
  std::unique_ptr<older::SIniFile> ReadTextTable(const std::string& path);

  SettingsFile settings_;
  bool simplifiedEdition_ = false;
  std::unique_ptr<older::SIniFile> textTable_;
  bool textTableLoaded_ = false;
  platform::FileVersion textVersion_;
  std::unique_ptr<QUndoStack> textHistory_;
  std::unique_ptr<common::DocumentJournal> textJournal_;
  DisplayTextCache cache_;
};

}  // namespace orvoini
