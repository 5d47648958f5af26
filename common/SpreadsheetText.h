#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

namespace common {

// A rectangle of cells as display texts, row by row.
using CellRows = QList<QStringList>;

// Cells as spreadsheets put them on the clipboard: fields separated by a tab, every row ended by
// CR LF. A field holding a tab, a line break or a double quote is put in double quotes, its
// quotes doubled.
QString ToTabSeparatedText(const CellRows& rows);

// The same cells as an HTML table (UTF-8), for targets that take rich text; line breaks inside a
// cell become <br>.
QString ToHtmlTable(const CellRows& rows);

// Clipboard text from a spreadsheet as rows of cells. Rows end with CR LF, LF or a lone CR; a
// field starting with a double quote runs to its closing quote, holding tabs and line breaks, with
// doubled quotes as one. The line end after the last row makes no further row; an unclosed quote
// takes the rest of the text. Empty text gives no rows.
CellRows FromTabSeparatedText(const QString& text);

// Clipboard data holding the cells as text/plain and text/html; the caller owns it.
QMimeData* CellsMimeData(const CellRows& rows);

}  // namespace common
