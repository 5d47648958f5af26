#include "platform/LineCopier.h"

namespace platform {

void LineCopier::Copy(std::string_view line, std::string_view rest) {
  const char* end = line.data() + line.size();
  // NextLine dropped a CR before the LF exactly when two bytes lie between the line and the rest.
  if (rest.data() - end != 2) {
    Flush();
    writer_.WriteLine(line);
    return;
  }
  if (held_.data() + held_.size() != line.data()) {
    Flush();
    held_ = std::string_view(line.data(), 0);
  }
  held_ = std::string_view(held_.data(), static_cast<size_t>(end + 2 - held_.data()));
}

void LineCopier::Flush() {
  if (!held_.empty()) writer_.Write(held_);
  held_ = {};
}

}  // namespace platform
