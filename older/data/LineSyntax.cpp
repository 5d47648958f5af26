#include "older/data/LineSyntax.h"

#include "platform/MultiByteSearch.h"

namespace older {

namespace {

constexpr size_t kNone = std::string_view::npos;

// The first `equals` and the first `other` delimiter of the line, walking character by
// character so that the second byte of a double-byte character never counts. Stops once both
// are known, or once `other` is found before `equals` and `equals` too.
void FindPair(std::string_view line, char other, size_t& equals, size_t& second) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(line.data());
  const size_t size = line.size();
  equals = kNone;
  second = kNone;
  for (size_t i = 0; i < size;) {
    const unsigned char c = bytes[i];
    if (platform::IsLeadByte(c)) {
      i += 2;
      continue;
    }
    if (c == '=' && equals == kNone) {
      equals = i;
      if (second != kNone) return;
    } else if (c == static_cast<unsigned char>(other) && second == kNone) {
      second = i;
      if (equals != kNone) return;
    }
    ++i;
  }
}

// Header and comment lines; false for lines that may be key lines.
bool ClassifyFirstByte(std::string_view line, int& kind, std::string_view& section) {
  if (line.empty()) {
    kind = kEmptyLine;
    return true;
  }
  if (line.front() == '[') {
    const size_t close = platform::FindDelimiter(line, ']', 1);
    section = close == kNone ? std::string_view() : line.substr(1, close - 1);
    kind = kSectionLine;
    return true;
  }
  if (line.front() == ';') {
    kind = kCommentLine;
    return true;
  }
  return false;
}

}  // namespace

int ClassifyDataLine(std::string_view line, DataLineParts& parts) {
  int kind = kOtherLine;
  if (ClassifyFirstByte(line, kind, parts.section)) return kind;
  size_t equals = kNone;
  size_t semicolon = kNone;
  FindPair(line, ';', equals, semicolon);
  if (equals == kNone || equals == 0) {
    parts.key = line;
    return kOtherLine;
  }
  parts.key = line.substr(0, equals);
  if (semicolon != kNone && semicolon > equals) {
    parts.value = line.substr(equals + 1, semicolon - equals - 1);
    parts.comment = line.substr(semicolon + 1);
  } else {
    parts.value = line.substr(equals + 1);
    parts.comment = {};
  }
  return kKeyLine;
}

int DataLineKind(std::string_view line) {
  if (line.empty()) return kEmptyLine;
  if (line.front() == '[') return kSectionLine;
  if (line.front() == ';') return kCommentLine;
  const size_t equals = line.find('=');
  if (equals == kNone || equals == 0) return kOtherLine;
  // After a byte that cannot lead a character, "=" starts one. After one that can, only a walk
  // from the start tells whether it is the second byte of a character.
  if (!platform::IsLeadByte(static_cast<unsigned char>(line[equals - 1]))) return kKeyLine;
  DataLineParts parts;
  return ClassifyDataLine(line, parts);
}

int ClassifyTextLine(std::string_view line, TextLineParts& parts) {
  int kind = kOtherLine;
  if (ClassifyFirstByte(line, kind, parts.section)) return kind;
  size_t equals = kNone;
  size_t comma = kNone;
  FindPair(line, ',', equals, comma);
  if (equals == kNone || equals == 0) {
    parts.key = line;
    return kOtherLine;
  }
  parts.key = line.substr(0, equals);
  if (comma != kNone && comma > equals) {
    parts.idText = line.substr(equals + 1, comma - equals - 1);
    parts.text = line.substr(comma + 1);
  } else {
    parts.idText = line.substr(equals + 1);
    parts.text = {};
  }
  return kKeyLine;
}

}  // namespace older
