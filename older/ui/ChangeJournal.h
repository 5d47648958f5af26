#pragma once

#include <QString>
#include <string>
#include <vector>

#include "older/ui/EditCommands.h"

namespace orvoini {

class COrvoINIApp;
class TableModel;

// The folder name of this program's recovery journals.
QString JournalProgram();

// A journal record of a page: the bytes a step left in each of its cells (record, slot).
std::string CellsRecord(const std::vector<CellChange>& changes, bool after);
// A journal record of the text table: the text a step left for each id, or that it left none.
std::string TextsRecord(const std::vector<TextChange>& changes, bool after);

// The journalled changes put onto the page as read, as one step; false when they change nothing
// (records that do not fit the file are skipped).
bool ReplayCells(TableModel& model, const std::vector<std::string>& records);
// The same for the text table.
bool ReplayTexts(COrvoINIApp& app, const std::vector<std::string>& records);

}  // namespace orvoini
