#pragma once

#include <string_view>

#include "platform/WholeFile.h"

namespace older {

// Kinds of a line of a data file or text table, told by its first byte.
enum LineKind : int {
  kEmptyLine = 0,
  kSectionLine = 1,
  kKeyLine = 2,
  kCommentLine = 3,
  kOtherLine = -1
};

// The parts of a classified line, viewing into the line. Only the parts of its kind are set;
// an other line puts the whole line in `key`.
struct DataLineParts {
  std::string_view section, key, value, comment;
};
struct TextLineParts {
  std::string_view section, key, idText, text;
};

// A key line of a data file: key before the first "=", value up to the first ";" after it and
// the comment behind that ";". A ";" before the "=" leaves the comment empty.
int ClassifyDataLine(std::string_view line, DataLineParts& parts);

// The kind ClassifyDataLine gives the line, without its parts: cheap enough to run over every
// line of a large file.
int DataLineKind(std::string_view line);

// A key line of a text table: the id text between the "=" and the first "," after it, the text
// is every byte after that comma.
int ClassifyTextLine(std::string_view line, TextLineParts& parts);

// One blank (0x20) off each end.
inline std::string_view TrimOneBlank(std::string_view text) {
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// True when `line` is a key line that Save writes back byte for byte: "key = value" or
// "key = value ;comment", none of the parts gaining or losing a blank on the way. Such a line can
// be copied without being split. False for some lines that are also written back unchanged.
bool IsWrittenKeyLine(std::string_view line);

// How many bytes at the start of `text` are whole lines that IsWrittenKeyLine takes and that end
// in CR LF, at most `most` of them; `lines` is set to how many. One walk over the bytes, the line
// ends found on the way.
size_t WrittenKeyLines(std::string_view text, size_t most, size_t& lines);

// Calls `visit(slot, parts)` for the key lines of a record's lines in order, slot 0 up, for at
// most `slots` of them.
template <class Visit>
void ForEachDeferredSlot(std::string_view lines, size_t slots, Visit visit) {
  std::string_view line;
  DataLineParts parts;
  for (size_t at = 0; at < slots && platform::NextLine(lines, line);) {
    if (ClassifyDataLine(line, parts) == kKeyLine) visit(at++, parts);
  }
}

// The key and the value (without comment) of the next key line of `lines`, which then starts
// after it, as NextLine and ClassifyDataLine find them, each one blank shorter at both ends
// (TrimOneBlank). Reads each line in one pass. False when no key line is left.
bool NextKeyValue(std::string_view& lines, std::string_view& key, std::string_view& value);

// As ForEachDeferredSlot, calling `visit(slot, key, value)` with NextKeyValue's parts: for reading
// the cells of many records.
template <class Visit>
void ForEachDeferredKeyValue(std::string_view lines, size_t slots, Visit visit) {
  std::string_view key, value;
  for (size_t at = 0; at < slots && NextKeyValue(lines, key, value); ++at) visit(at, key, value);
}

}  // namespace older
