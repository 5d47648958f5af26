/*
 * Keeps one change of a document as an undo step, by holding bytes instead of repeating the
 * operation. The caller remembers entries, fields or the file order first, then changes the
 * document, then calls Finish, which drops what stayed equal, and finally pushes the command. Undo
 * and redo both end in Restore, which also tells the journal.
 */
#include "newer/ui/EditCommands.h"

#include <algorithm>

#include "newer/data/SIniData.h"

namespace pelkini {

// Slots are overwritten one by one, so `order` has to hold exactly the items the data holds now; a
// shorter or older list would lose or repeat some. A text table has its entries in the first
// section.
void SetFileOrder(newer::SIniData& data, const SFileOrder& order) {
  if (data.kind == newer::SIniData::kDataFile) {
    for (size_t i = 0; i < order.sections.size(); ++i) {
      data.sections.SetItemAt(static_cast<int32_t>(i), order.sections[i]);
    }
    return;
  }
  if (data.sections.GetCount() == 0) return;
  auto& entries = data.sections.ItemAt(0)->entries;
  for (size_t i = 0; i < order.entries.size(); ++i) {
    entries.SetItemAt(static_cast<int32_t>(i), order.entries[i]);
  }
}

SFileOrder FileOrderOf(newer::SIniData& data) {
  SFileOrder order;
  if (data.sections.GetCount() == 0) return order;
  if (data.kind == newer::SIniData::kDataFile) {
    order.sections = data.sections.Items();
  } else {
    order.entries = data.sections.ItemAt(0)->entries.Items();
  }
  return order;
}

StoredBytesCommand::StoredBytesCommand(newer::SIniData& data, const QString& text)
    : QUndoCommand(text), m_data(data) {}

void StoredBytesCommand::RememberEntry(newer::SText* entry, newer::SItem* section) {
  const bool known =
      std::any_of(m_entries.begin(), m_entries.end(),
                  [entry](const EntryChange& change) { return change.entry == entry; });
  if (!known) m_entries.push_back({entry, section, *entry, {}});
}

// Unlike RememberEntry, this does not look for duplicates. Remember a field once only: a second
// record would swap the old bytes back in on redo.
void StoredBytesCommand::RememberField(newer::SText* entry, newer::SItem* section,
                                       std::string* field) {
  m_texts.push_back({field, entry, section, *field});
}

void StoredBytesCommand::RememberFileOrder() {
  m_bOrder = true;
  m_orderBefore = FileOrderOf(m_data);
}

bool StoredBytesCommand::Finish() {
  std::erase_if(m_entries, [](EntryChange& change) {
    change.after = *change.entry;
    return change.after.id == change.before.id && change.after.key == change.before.key &&
           change.after.value == change.before.value &&
           change.after.comment == change.before.comment;
  });
  std::erase_if(m_texts, [](const TextChange& change) { return *change.text == change.other; });
  m_bTextsAfter = true;
  // A whole-document change remembers every text it may change; most may be kept unchanged.
  m_texts.shrink_to_fit();
  if (m_bOrder) {
    m_orderAfter = FileOrderOf(m_data);
    // A sort that moved nothing does not count as a change.
    m_bOrder = m_orderAfter != m_orderBefore;
  }
  return !m_entries.empty() || !m_texts.empty() || m_bOrder;
}

void StoredBytesCommand::Restore(bool after) {
  if (m_pJournal) m_pJournal->BeforeChange();
  for (const EntryChange& change : m_entries) *change.entry = after ? change.after : change.before;
  // Swapping is its own reverse, so it may run only when the side really changes. The redo at push
  // finds the texts already in place and must leave them.
  if (after != m_bTextsAfter) {
    for (TextChange& change : m_texts) change.text->swap(change.other);
    m_bTextsAfter = after;
  }
  if (m_bOrder) SetFileOrder(m_data, after ? m_orderAfter : m_orderBefore);
  if (m_pJournal) m_pJournal->Changed(*this, after);
}

void StoredBytesCommand::JournalNow() {
  if (m_pJournal) m_pJournal->Changed(*this, true);
  m_bInPlace = true;
}

void StoredBytesCommand::RestoreAsLongWork(bool after) {
  if (!m_run) {
    Restore(after);
    return;
  }
  const QString label = after ? QStringLiteral("正在重做“%1”…") : QStringLiteral("正在撤消“%1”…");
  m_run(label.arg(text()), [this, after] { Restore(after); });
}

void StoredBytesCommand::redo() {
  if (m_bInPlace) {
    // Cleared after one use, so that a redo following an undo does restore the bytes.
    m_bInPlace = false;
    return;
  }
  RestoreAsLongWork(true);
}

void StoredBytesCommand::undo() { RestoreAsLongWork(false); }

}  // namespace pelkini
