#pragma once

#include <string_view>

#include "newer/data/SText.h"

namespace newer {

// Kinds of line the two readers tell apart.
enum LineKind : int {
  kUnrecognisedLine = -1,
  kEmptyLine = 0,
  kSectionLine = 1,
  kEntryLine = 2,
  kCommentLine = 3,
};

// A data-file line split into `scratch`: a header's name or an unrecognised line into `key`;
// a key line's key and value (blanks removed) and comment; a comment line's text into
// `comment`. Returns the LineKind. `id` is left alone.
int ParseDataLineView(std::string_view line, SText& scratch);

// True when the data-file writer writes `line` back byte for byte: "key = value" or
// "key = value<TAB>;comment" with no blank inside key or value. Such a line can be copied
// without being split. False for some lines that are also written back unchanged.
bool IsWrittenDataLine(std::string_view line);
// How many bytes at the start of `text` are whole lines that IsWrittenDataLine takes and that end
// in CR LF: lines a writer can copy as they stand, together.
size_t WrittenDataLines(std::string_view text);

// A text-table line split into `scratch`: a header's name into `key`, an entry's id, text and
// note into `id`, `value` and `comment`. Returns the LineKind, with comments counted as empty.
int ParseTextLineView(std::string_view line, SText& scratch);

// The name between "[" and the first "]" of a header line; empty without "]".
std::string_view SectionName(std::string_view line);

}  // namespace newer
