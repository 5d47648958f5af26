#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace common {

// The toolbar icon of a standard command (open, save, cut, copy, paste, undo, redo, print,
// about): the desktop theme's icon where the theme has one, otherwise a small drawn glyph, so that
// no button is ever left without a picture. A null icon for any other id.
QIcon StandardCommandIcon(int id);

// A program's own window icon: a rounded square in `background` with `letter` on it, drawn at
// the sizes window managers and task bars ask for.
QIcon LetterIcon(const QColor& background, const QString& letter);

}  // namespace common
