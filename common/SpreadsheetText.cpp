/*
 * Converts rows of cells to tab-separated text and to an HTML table, offers both together as
 * clipboard data, and reads the tab-separated form back. A field holding a tab, line break or
 * quote is written in quotes with its own quotes doubled, and the reader undoes this, so such a
 * field stays one cell.
 */
#include "common/SpreadsheetText.h"

#include <QMimeData>

namespace common {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

bool NeedsQuotes(const QString& field) {
  for (const QChar c : field)
    if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'"') return true;
  return false;
}

}  // namespace

QString ToTabSeparatedText(const CellRows& rows) {
  QString text;
  for (const QStringList& row : rows) {
    for (qsizetype i = 0; i < row.size(); ++i) {
      if (i > 0) text += u'\t';
      const QString& field = row[i];
      if (!NeedsQuotes(field)) {
        text += field;
        continue;
      }
      text += u'"';
      // replace() works in place, so it is given a copy; a"b is written as "a""b".
      text += QString(field).replace(u'"', QStringLiteral("\"\""));
      text += u'"';
    }
    text += kLineEnd;
  }
  return text;
}

QString ToHtmlTable(const CellRows& rows) {
  QString html = QStringLiteral(
      "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
      "</head><body><table>");
  for (const QStringList& row : rows) {
    html += QStringLiteral("<tr>");
    for (const QString& field : row) {
      // Escaping comes first, or the break tags added below would themselves be escaped.
      QString shown = field.toHtmlEscaped();
      // The pair goes before the single characters, so that \r\n gives one break and not two.
      shown.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
      shown.replace(u'\n', QStringLiteral("<br>"));
      shown.replace(u'\r', QStringLiteral("<br>"));
      html += QStringLiteral("<td>") + shown + QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</table></body></html>");
  return html;
}

CellRows FromTabSeparatedText(const QString& text) {
  CellRows rows;
  QStringList row;
  QString field;
  const qsizetype size = text.size();
  qsizetype at = 0;
  // Set after a field ends on a tab, so that a tab at the very end still makes its empty field.
  bool rowOpen = false;
  while (at < size) {
    // A quote opens a quoted field only as its first character; in 5"x it is plain text. Without a
    // closing quote the field runs to the end of the text.
    if (text[at] == u'"') {
      // A quoted field: doubled quotes stand for one; what follows the closing quote, up to the
      // next tab or line end, is kept as typed.
      ++at;
      while (at < size) {
        if (text[at] == u'"') {
          if (at + 1 < size && text[at + 1] == u'"') {
            field += u'"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        field += text[at++];
      }
    }
    while (at < size && text[at] != u'\t' && text[at] != u'\n' && text[at] != u'\r')
      field += text[at++];
    row.append(field);
    field.clear();
    if (at == size) {
      rowOpen = false;
      break;
    }
    if (text[at] == u'\t') {
      ++at;
      rowOpen = true;
      continue;
    }
    // \r\n counts as one line end; a lone \r or \n ends a row as well.
    if (text[at] == u'\r' && at + 1 < size && text[at + 1] == u'\n') ++at;
    ++at;
    rows.append(row);
    row.clear();
    rowOpen = false;
  }
  if (rowOpen) row.append(QString());
  // Only a last row without a line end is still held here. A text that ends in a line end gets no
  // extra row, and an empty text gives no rows.
  if (!row.isEmpty()) rows.append(row);
  return rows;
}

QMimeData* CellsMimeData(const CellRows& rows) {
  // Made without a parent, so the caller owns it until something such as QClipboard takes it over.
  auto* data = new QMimeData;
  data->setText(ToTabSeparatedText(rows));
  data->setHtml(ToHtmlTable(rows));
  return data;
}

}  // namespace common
