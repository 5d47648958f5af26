#pragma once

#include <QString>
#include <Qt>
#include <cstddef>
#include <string_view>

namespace common {

// What a grid cell shows of its text. Laying out a huge text at every paint would freeze the
// window, so a cell shows the start of a long text and an ellipsis; editors get the whole text.
QString ShownCellText(std::string_view gbk);
QString ShownCellText(const QString& text);

// Stored texts up to this many bytes are shown from their whole conversion.
inline constexpr size_t kShownCellBytes = 2 * 1000 + 64;

// The start of a stored GBK or Big5 text that a cell needs: the whole text up to
// kShownCellBytes, else a start cut between characters. It holds more characters than a cell
// shows, and the few beyond them keep a conversion's phrases at the cut from reaching the shown
// part, so converting it shows what converting the whole text would.
std::string_view ShownCellBytes(std::string_view stored);

// A value this long is not put into an in-place editor: laying out one line of it would freeze
// the window at every key press. Such a cell opens a read-only view of what it shows.
bool TooLongToEdit(std::string_view stored);

// The role under which a grid's model tells whether a cell's value is TooLongToEdit.
inline constexpr int kTooLongToEditRole = Qt::UserRole + 4;

}  // namespace common
