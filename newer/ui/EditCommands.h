#pragma once

#include <QUndoCommand>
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

// One change of a model, kept as the stored bytes before and after it, so that undo and redo put
// back exactly the bytes that were there. The change is made first; the command then remembers
// what it left, and redo and undo only copy bytes.
class StoredBytesCommand : public QUndoCommand {
 public:
  StoredBytesCommand(newer::SIniData& data, const QString& text);

  // Before the change: the entry, or the text, as it is now.
  void RememberEntry(newer::SText* entry);
  void RememberText(std::string* text);
  void RememberFileOrder();
  // After the change: reads what the change left and keeps only what differs. False when the
  // change altered nothing.
  bool Finish();

  void redo() override;
  void undo() override;

 private:
  struct EntryChange {
    newer::SText* entry;
    newer::SText before, after;
  };
  struct TextChange {
    std::string* text;
    std::string before, after;
  };
  void Restore(bool after);

  newer::SIniData& m_data;
  std::vector<EntryChange> m_entries;
  std::vector<TextChange> m_texts;
  bool m_bOrder = false;
  SFileOrder m_orderBefore, m_orderAfter;
};

}  // namespace pelkini
