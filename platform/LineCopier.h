#pragma once

#include <string_view>

#include "platform/SafeFileWriter.h"

namespace platform {

// Copies lines of a file in memory that a writer would write unchanged. Neighbouring lines that
// already end in CR LF are copied together with their line ends, in one piece.
class LineCopier {
 public:
  explicit LineCopier(TextFileWriter& writer) : writer_(writer) {}
  LineCopier(const LineCopier&) = delete;
  LineCopier& operator=(const LineCopier&) = delete;

  // `line` and `rest` as NextLine left them.
  void Copy(std::string_view line, std::string_view rest);
  // Writes what is held back; call it before writing anything else.
  void Flush();

 private:
  TextFileWriter& writer_;
  std::string_view held_;
};

}  // namespace platform
