#pragma once

#include <string_view>

namespace older {

// What keeps a value that Save writes into a data file from coming back as it is from Load.
struct ValueFaults {
  bool lineBreak = false;    // a CR or LF ends the line
  bool commentSign = false;  // a ";" ends the value: a comment follows it
  // The reader trims one blank off the value's end; the writer adds one only before a comment.
  bool endBlank = false;

  bool Any() const { return lineBreak || commentSign || endBlank; }
};

// The faults of a data file's value (stored or display bytes alike: none of the bytes looked at
// is ever the second byte of a character).
ValueFaults DataValueFaults(std::string_view value);

}  // namespace older
