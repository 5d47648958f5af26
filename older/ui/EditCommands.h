#pragma once

#include <QString>
#include <QUndoCommand>
#include <cstdint>
#include <string>
#include <vector>

class QUndoStack;

namespace common {
class DocumentJournal;
}

namespace older {
class SIniFile;
}

namespace orvoini {

class TableModel;

// A step of an edit history. Every step keeps the exact stored bytes before and after it, so
// undoing it gives back the bytes a save wrote before. Steps are stamped when done and undone:
// the page's history and the text table's run side by side, and the stamps tell which of them
// holds the step done last (for undo) or undone last (for redo).
class EditStep : public QUndoCommand {
 public:
  using QUndoCommand::QUndoCommand;

  void redo() final;
  void undo() final;

  uint64_t DoneAt() const { return doneAt_; }
  uint64_t UndoneAt() const { return undoneAt_; }

 protected:
  // Stores the bytes after the step (`after` true) or before it.
  virtual void Apply(bool after) = 0;

 private:
  uint64_t doneAt_ = 0;
  uint64_t undoneAt_ = 0;
};

struct CellChange {
  int row = 0;
  int column = 0;
  std::string before;
  std::string after;
};

// Cells of a data file, stored through its model.
class CellEditStep : public EditStep {
 public:
  CellEditStep(TableModel& model, std::vector<CellChange> changes, const QString& name);

 protected:
  void Apply(bool after) override;

 private:
  TableModel& model_;
  std::vector<CellChange> changes_;
};

struct TextChange {
  int32_t id = 0;
  bool existed = false;  // an entry the step adds is taken out again on undo
  std::string before;
  std::string after;
  bool remains = true;  // false: the step takes the entry out
};

// Entries of the text table.
class TextEditStep : public EditStep {
 public:
  TextEditStep(older::SIniFile& texts, std::vector<TextChange> changes, const QString& name,
               common::DocumentJournal* journal = nullptr);

 protected:
  void Apply(bool after) override;

 private:
  older::SIniFile& texts_;
  std::vector<TextChange> changes_;
  common::DocumentJournal* journal_;
};

// How many steps the history is away from its saved state: 0 when clean; a history whose saved
// state was dropped (new steps after undoing past it) never counts 0 again.
int32_t StepsFromClean(const QUndoStack& history);

// Of a page's history and the text table's (either may be null), the one whose next undo is the
// step done last, and the one whose next redo is the step undone last; null when neither can.
QUndoStack* HistoryToUndo(QUndoStack* page, QUndoStack* texts);
QUndoStack* HistoryToRedo(QUndoStack* page, QUndoStack* texts);

}  // namespace orvoini
