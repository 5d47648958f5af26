#pragma once

#include <string_view>

namespace newer {

// What keeps a text that Save writes from coming back as it is from Load.
struct ValueFaults {
  bool lineBreak = false;    // a CR or LF ends the line
  bool commentSign = false;  // a ";" ends the value or text: a comment or note follows it
  bool blank = false;        // the data-file reader drops every blank of a value

  bool Any() const { return lineBreak || commentSign || blank; }
};

// The faults of a data file's value and of a text table's text or note (which keeps its blanks),
// stored or display bytes alike: none of the bytes looked at is ever the second byte of a
// character.
ValueFaults DataValueFaults(std::string_view value);
ValueFaults TextFaults(std::string_view text);

}  // namespace newer
