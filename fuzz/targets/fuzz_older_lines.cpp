// The older line parsers on every line of the input: the parts they report are pieces of the
// line in their places.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "older/data/LineSyntax.h"
#include "older/data/SIniFile.h"

namespace {

using fuzzsupport::Require;

// The parser leaves its parts in the model's own fields, so they have to be checked before the
// next parse overwrites them.
void CheckDataLine(older::SIniFile& model, const std::string& line) {
  const int kind = model.ParseDataLine(line);
  switch (kind) {
    case older::kEmptyLine:
      Require(line.empty(), "only an empty line is empty");
      break;
    case older::kSectionLine:
      Require(line.compare(0, model.section.size() + 1, "[" + model.section) == 0,
              "a header's name follows its '['");
      break;
    case older::kCommentLine:
      Require(line[0] == ';', "a comment starts with ';'");
      break;
    case older::kKeyLine: {
      Require(!model.key.empty(), "a key line has a key");
      // The length decides whether a ';' is missing, not whether the comment is empty. "ID=1" is
      // already complete, while "ID=1;" is one character longer than "ID=1" and needs the ';'
      // although its comment is empty.
      std::string rebuilt = model.key + "=" + model.value;
      if (rebuilt.size() < line.size()) rebuilt += ";" + model.comment;
      Require(rebuilt == line, "key, value and comment rebuild the line");
      break;
    }
    case older::kOtherLine:
      Require(model.key == line, "an other line goes whole to the key");
      break;
    default:
      Require(false, "a known line kind");
  }
}

void CheckTextLine(older::SIniFile& model, const std::string& line) {
  const int kind = model.ParseTextLine(line);
  if (kind == older::kKeyLine) {
    // The key part before '=' is not kept: the line ends with the id text, a comma and the text,
    // or with the id text alone.
    const std::string withComma = "=" + model.key + "," + model.value;
    // The form without a comma: "T=12" leaves "12" in the key and an empty value, whereas
    // "T=12,Hello" gives "12" and "Hello".
    const std::string without = "=" + model.key;
    // The line must be longer than the tail, so at least one character has to stand before the
    // '='.
    const auto endsWith = [&line](const std::string& tail) {
      return line.size() > tail.size() &&
             line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    };
    // The form without a comma is accepted only when the value is empty; otherwise a text that the
    // parser found without a comma would pass.
    Require(endsWith(withComma) || (model.value.empty() && endsWith(without)),
            "id text and text end the line");
  } else {
    Require(kind >= -1 && kind <= 3, "a known line kind");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest = fuzzsupport::AsText(data, size);
  older::SIniFile model;
  for (;;) {
    const size_t end = rest.find('\n');
    const std::string line(rest.substr(0, end));
    CheckDataLine(model, line);
    CheckTextLine(model, line);
    const std::string trimmed = older::SIniFile::TrimOneSpace(line);
    // " a " becomes "a", found at position 1 and 2 characters shorter, which are the largest
    // values allowed. An empty result is found at 0.
    Require(line.find(trimmed) <= 1 && line.size() - trimmed.size() <= 2,
            "TrimOneSpace removes at most one blank from each end");
    // Leaves before npos + 1 wraps to 0, which would keep the last line in place and never end the
    // loop.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}
