#pragma once

#include <QString>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/DocumentJournal.h"
#include "newer/ui/EditCommands.h"
#include "platform/FileStamp.h"

class QUndoStack;
class QWidget;

namespace newer {
class SIniData;
struct SItem;
struct SText;
}  // namespace newer

namespace pelkini {

class CPelkIniDoc;

// The recovery journal of a document's model. Entries are named by their places in the file as
// last read or saved (record, and entry within it; a text table's entries by their place), so a
// journal replays onto the file read again; the places are taken before the first change after a
// read or a save. Every step, done, undone or redone, is one record holding each changed entry or
// text before and after it, and the file order when it changed.
class ChangeJournal : public StepJournal {
 public:
  explicit ChangeJournal(newer::SIniData& data);
  ~ChangeJournal() override;

  // The file the model was read from or saved to; its journal starts again with the next change.
  void SetDocument(const std::string& path, const std::optional<platform::FileStamp>& stamp);
  // The changes were saved or given up.
  void Remove() { m_journal.Remove(); }
  void Sync() { m_journal.Sync(); }

  void BeforeChange() override;
  void Changed(const StoredBytesCommand& command, bool after) override;

  // Puts the journalled changes onto the model as read, as one step on `stack`; false when they
  // change nothing. Changes naming no entry of this file are skipped.
  bool Replay(const std::vector<std::string>& records, QUndoStack& stack);

  static QString Program();

 private:
  struct Place {
    int64_t section = 0, entry = 0;
  };
  // Where `entry` is; looked for first after `before`, the place of an entry before it.
  Place PlaceOf(newer::SText* entry, newer::SItem* section, const Place& before = {-1, -1});
  newer::SText* EntryAt(const Place& place);

  newer::SIniData& m_data;
  common::DocumentJournal m_journal;
  bool m_bPlaced = false;
  SFileOrder m_placed;
  std::unordered_map<const void*, int64_t> m_order;
};

// Gives a document just read its journal; the shared text table gets none.
void StartJournal(CPelkIniDoc& doc);
// Offers the changes a crash left in the journal of the document's file, for a document whose
// view is ready.
void OfferRecovery(CPelkIniDoc& doc, QWidget* parent);

}  // namespace pelkini
