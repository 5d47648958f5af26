/*
 * Searches a text for bytes that would not survive storing; the check for data values is the plain
 * text check plus a search for blanks.
 */
#include "newer/data/ValueReadBack.h"

namespace newer {

ValueFaults TextFaults(std::string_view text) {
  ValueFaults faults;
  faults.lineBreak = text.find_first_of("\r\n") != std::string_view::npos;
  faults.commentSign = text.find(';') != std::string_view::npos;
  return faults;
}

ValueFaults DataValueFaults(std::string_view value) {
  ValueFaults faults = TextFaults(value);
  faults.blank = value.find(' ') != std::string_view::npos;
  return faults;
}

}  // namespace newer
