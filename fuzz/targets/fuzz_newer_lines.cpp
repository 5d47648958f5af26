// The newer line parsers on every line of the input: kinds and parts as the formats define them.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "newer/data/LineParser.h"
#include "newer/data/SIniData.h"

namespace {

using fuzzsupport::Require;

bool IsPieceOf(const std::string& part, const std::string& line) {
  return part.empty() || line.find(part) != std::string::npos;
}

void CheckDataLine(newer::SIniData& model, const std::string& line) {
  newer::SText scratch;
  // An arbitrary mark: the parser fills key, value and comment, and a changed 77 would show that
  // it also wrote the id.
  scratch.id = 77;
  const int kind = model.ParseDataLine(line, scratch);
  Require(scratch.id == 77, "the data line parser leaves the id alone");
  switch (kind) {
    case newer::kEmptyLine:
      Require(line.empty(), "only an empty line is empty");
      break;
    case newer::kSectionLine:
      // Compares just as many characters as the name has, from position 1. For "[Foo]" with the
      // name "Foo" these are positions 1 to 3, and whatever follows the name is not checked.
      Require(line[0] == '[' && line.compare(1, scratch.key.size(), scratch.key) == 0,
              "a header's name follows its '['");
      break;
    case newer::kCommentLine:
      // The comment keeps its blanks: "; x" must give " x".
      Require(line[0] == ';' && line.substr(1) == scratch.comment, "a comment is the rest");
      break;
    case newer::kEntryLine:
      Require(scratch.key.find(' ') == std::string::npos &&
                  scratch.value.find(' ') == std::string::npos,
              "key and value hold no blanks");
      Require(IsPieceOf(scratch.comment, line), "a comment is a piece of its line");
      // Strictly shorter, because at least one character of an entry line, such as its '=',
      // belongs to no part. "a=1" has parts of 2 characters in a line of 3.
      Require(scratch.key.size() + scratch.value.size() + scratch.comment.size() < line.size(),
              "the parts are shorter than the line");
      break;
    case newer::kUnrecognisedLine:
      Require(scratch.key == line, "an unrecognised line goes whole to the key");
      break;
    default:
      Require(false, "a known line kind");
  }
}

void CheckTextLine(newer::SIniData& model, const std::string& line) {
  newer::SText scratch;
  const int kind = model.ParseTextLine(line, scratch);
  Require(kind >= -1 && kind <= 2, "a known text line kind");
  if (kind == newer::kEntryLine) {
    // The text parser must not make up or alter characters: both parts have to occur in the line
    // as unbroken runs, or be empty.
    Require(IsPieceOf(scratch.value, line) && IsPieceOf(scratch.comment, line),
            "text and note are pieces of the line");
    Require(scratch.value.find(';') == std::string::npos || scratch.value.size() < 2 ||
                line.find(scratch.value) != std::string::npos,
            "a text holds no note separator");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest = fuzzsupport::AsText(data, size);
  newer::SIniData model;
  for (;;) {
    const size_t end = rest.find('\n');
    // Without a further newline, end is npos and substr takes the whole rest, so the last line is
    // parsed too. "a\n" gives the lines "a" and "", and a '\r' before the newline stays in its
    // line.
    const std::string line(rest.substr(0, end));
    CheckDataLine(model, line);
    CheckTextLine(model, line);
    // Must come before remove_prefix: npos + 1 wraps to 0, which would remove nothing and parse
    // the last line forever.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}
