#pragma once

#include <QUndoCommand>
#include <functional>
#include <string>
#include <vector>

#include "newer/data/SText.h"

namespace newer {
class SIniData;
struct SItem;
}  // namespace newer

namespace pelkini {

// The order in which a model writes its records (data file) or entries (text table).
struct SFileOrder {
  std::vector<newer::SItem*> sections;
  std::vector<newer::SText*> entries;
  bool operator==(const SFileOrder&) const = default;
};
SFileOrder FileOrderOf(newer::SIniData& data);
// Puts the records or entries of `data` in `order` (one of the data's own orders).
void SetFileOrder(newer::SIniData& data, const SFileOrder& order);

class StoredBytesCommand;

// Runs whole-document work (`work`) and returns when it ended: on a worker with a progress
// dialog showing `label` when the document is large.
using LongWorkRunner = std::function<void(const QString& label, const std::function<void()>& work)>;

// Told of every change a command makes, done, undone or redone: the recovery journal.
class StepJournal {
 public:
  virtual ~StepJournal() = default;
  // Before the model changes.
  virtual void BeforeChange() = 0;
  // What the command left, after its change (`after`) or after taking it back.
  virtual void Changed(const StoredBytesCommand& command, bool after) = 0;
};

// One change of a model, kept as the stored bytes before and after it, so that undo and redo put
// back exactly the bytes that were there. The change is made first; the command then remembers
// what it left, and redo and undo only copy bytes.
class StoredBytesCommand : public QUndoCommand {
 public:
  StoredBytesCommand(newer::SIniData& data, const QString& text);

  // Before the change: the entry (of `section`, when known), or the text, as it is now.
  void RememberEntry(newer::SText* entry, newer::SItem* section = nullptr);
  // One field (key, value or note) of `entry`, of `section` in a data file.
  void RememberField(newer::SText* entry, newer::SItem* section, std::string* field);
  void RememberFileOrder();
  // After the change: reads what the change left and keeps only what differs. False when the
  // change altered nothing.
  bool Finish();
  // Journals the finished change where it was made (a worker thread, for a whole-document change),
  // so that pushing the command costs nothing: its first redo finds the bytes already in place.
  void JournalNow();

  void redo() override;
  void undo() override;

  void SetJournal(StepJournal* journal) { m_pJournal = journal; }
  // A step over the whole document: its undo and redo copy every text it changed, so they run as
  // long work too.
  void SetLongWork(LongWorkRunner run) { m_run = std::move(run); }

  struct EntryChange {
    newer::SText* entry;
    newer::SItem* section;
    newer::SText before, after;
  };
  // A text keeps only the bytes it does not hold now, which undo and redo swap with it: a
  // whole-document step holds one copy of each changed text, not two.
  struct TextChange {
    std::string* text;
    newer::SText* entry;
    newer::SItem* section;
    std::string other;
  };
  const std::vector<EntryChange>& EntryChanges() const { return m_entries; }
  const std::vector<TextChange>& TextChanges() const { return m_texts; }
  bool ChangesOrder() const { return m_bOrder; }

 private:
  void Restore(bool after);
  void RestoreAsLongWork(bool after);

  newer::SIniData& m_data;
  std::vector<EntryChange> m_entries;
  std::vector<TextChange> m_texts;
  bool m_bOrder = false;
  SFileOrder m_orderBefore, m_orderAfter;
  StepJournal* m_pJournal = nullptr;
  bool m_bInPlace = false;
  bool m_bTextsAfter = true;
  LongWorkRunner m_run;
};

}  // namespace pelkini
