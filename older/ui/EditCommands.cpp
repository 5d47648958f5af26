/*
 * Applies edit steps to a data file's cells or to the text table, and picks which of two undo
 * histories should move next. Both directions go through Apply, which stores one side of each
 * change and then appends a journal record if there is a journal. A counter shared by all steps
 * stamps each redo and undo, so steps from separate stacks can be compared by time.
 */
#include "older/ui/EditCommands.h"

#include <QUndoStack>
#include <cstdlib>
#include <utility>

#include "common/DocumentJournal.h"
#include "older/data/SIniFile.h"
#include "older/ui/ChangeJournal.h"
#include "older/ui/TableModel.h"

namespace orvoini {
namespace {

// Starts at 1, so 0 stays the mark of a step not yet done or undone, and no two stamps are equal.
uint64_t NextStamp() {
  static uint64_t clock = 0;
  return ++clock;
}

// Null for an index outside the stack or a command that is not an EditStep, so callers may pass
// index() - 1 on a history with nothing to undo.
const EditStep* StepAt(const QUndoStack* history, int index) {
  if (history == nullptr || index < 0 || index >= history->count()) return nullptr;
  return dynamic_cast<const EditStep*>(history->command(index));
}

}  // namespace

// QUndoStack::push calls this too, so a new step gets its first stamp when it is pushed.
void EditStep::redo() {
  Apply(true);
  doneAt_ = NextStamp();
}

void EditStep::undo() {
  Apply(false);
  undoneAt_ = NextStamp();
}

CellEditStep::CellEditStep(TableModel& model, std::vector<CellChange> changes, const QString& name)
    : EditStep(name), model_(model), changes_(std::move(changes)) {}

void CellEditStep::Apply(bool after) {
  for (const CellChange& change : changes_)
    model_.StoreBytes(change.row, change.column, after ? change.after : change.before);
  if (common::DocumentJournal* journal = model_.Journal())
    journal->Append(CellsRecord(changes_, after));
}

TextEditStep::TextEditStep(older::SIniFile& texts, std::vector<TextChange> changes,
                           const QString& name, common::DocumentJournal* journal)
    : EditStep(name), texts_(texts), changes_(std::move(changes)), journal_(journal) {}

void TextEditStep::Apply(bool after) {
  for (const TextChange& change : changes_) {
    if (after ? change.remains : change.existed) {
      texts_.SetText(change.id, after ? change.after : change.before);
    } else {
      texts_.RemoveText(change.id);
    }
  }
  if (journal_ != nullptr) journal_->Append(TextsRecord(changes_, after));
}

// With the saved state at 2 and the history at 5, or the other way round, the result is 3. A
// dropped saved state has clean index -1 and gives count() + 1, which is at least 1.
int32_t StepsFromClean(const QUndoStack& history) {
  if (history.isClean()) return 0;
  const int clean = history.cleanIndex();
  if (clean < 0) return history.count() + 1;
  return std::abs(history.index() - clean);
}

// index() is the next step to redo, so the last one done sits just below it. With a page step
// stamped 4 and a text step stamped 5, the text table is undone first.
QUndoStack* HistoryToUndo(QUndoStack* page, QUndoStack* texts) {
  const EditStep* pageStep = page != nullptr ? StepAt(page, page->index() - 1) : nullptr;
  const EditStep* textStep = texts != nullptr ? StepAt(texts, texts->index() - 1) : nullptr;
  if (pageStep == nullptr) return textStep != nullptr ? texts : nullptr;
  if (textStep == nullptr) return page;
  return textStep->DoneAt() > pageStep->DoneAt() ? texts : page;
}

// Compares undo stamps, which reverses the order of the undos: if the text step was undone at 6
// and the page step at 7, the page is redone first.
QUndoStack* HistoryToRedo(QUndoStack* page, QUndoStack* texts) {
  const EditStep* pageStep = page != nullptr ? StepAt(page, page->index()) : nullptr;
  const EditStep* textStep = texts != nullptr ? StepAt(texts, texts->index()) : nullptr;
  if (pageStep == nullptr) return textStep != nullptr ? texts : nullptr;
  if (textStep == nullptr) return page;
  return textStep->UndoneAt() > pageStep->UndoneAt() ? texts : page;
}

}  // namespace orvoini
