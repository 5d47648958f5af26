/*
 * Writes and reads rows of separated fields, with quoting that lets a field hold separators,
 * quotes and line breaks. Parse undoes what AppendRow produces and also accepts CR LF line ends
 * and text after a closing quote.
 */
#include "tools/gameini/DelimitedText.h"

#include <algorithm>

#include "tools/gameini/RunError.h"

namespace gameini {

void DelimitedText::AppendQuotedField(std::string& out, std::string_view field) const {
  // Every special byte is at most the largest of them, which most bytes of a text are not.
  const unsigned char highest = static_cast<unsigned char>(std::max(separator_, '"'));
  // The comparison is unsigned, so bytes of 0x80 and above count as large and are ruled out at
  // once. With a comma, a field a,"b" is written as "a,""b""".
  const bool quoted = std::any_of(field.begin(), field.end(), [&](char c) {
    return static_cast<unsigned char>(c) <= highest &&
           (c == separator_ || c == '"' || c == '\n' || c == '\r');
  });
  if (!quoted) {
    out += field;
    return;
  }
  out.push_back('"');
  for (char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void DelimitedText::AppendRow(std::span<const std::string> fields, std::string& out) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.push_back(separator_);
    AppendQuotedField(out, fields[i]);
  }
  out.push_back('\n');
}

void DelimitedText::AppendRow(std::span<const std::string_view> fields, std::string& out) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.push_back(separator_);
    AppendQuotedField(out, fields[i]);
  }
  out.push_back('\n');
}

std::vector<DelimitedText::Row> DelimitedText::Parse(std::string_view text,
                                                     const std::string& file) const {
  std::vector<Row> rows;
  long line = 1;
  size_t i = 0;
  // A final LF starts no further row, so "a" and "a" plus LF both give one row.
  while (i < text.size()) {
    Row row;
    row.line = line;
    std::string field;
    bool rowEnded = false;
    while (!rowEnded) {
      if (i < text.size() && text[i] == '"') {
        // Kept for the error, because line moves on with each LF inside the quotes.
        const long opened = line;
        ++i;
        while (true) {
          if (i >= text.size()) throw RunError("a quoted field is not closed", file, opened);
          const char c = text[i++];
          if (c == '"') {
            if (i < text.size() && text[i] == '"') {
              field.push_back('"');
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          field.push_back(c);
        }
      }
      // Unquoted text, or what follows a closing quote up to the next separator.
      while (i < text.size() && text[i] != separator_ && text[i] != '\n') {
        // A CR is dropped only as part of a line end; elsewhere it belongs to the field.
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) {
          ++i;
          continue;
        }
        field.push_back(text[i++]);
      }
      row.fields.push_back(std::move(field));
      field.clear();
      if (i < text.size() && text[i] == separator_) {
        ++i;
        // Goes round again even at the end of the text, so "a," gives two fields, the second
        // empty.
        continue;
      }
      if (i < text.size()) {
        ++i;
        ++line;
      }
      rowEnded = true;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace gameini
