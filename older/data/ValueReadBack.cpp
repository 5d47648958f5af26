/*
 * Tests a value's bytes for a line break, a semicolon and a final blank; an empty value passes.
 */
#include "older/data/ValueReadBack.h"

namespace older {

ValueFaults DataValueFaults(std::string_view value) {
  ValueFaults faults;
  faults.lineBreak = value.find_first_of("\r\n") != std::string_view::npos;
  faults.commentSign = value.find(';') != std::string_view::npos;
  faults.endBlank = !value.empty() && value.back() == ' ';
  return faults;
}

}  // namespace older
