/*
 * Redraws a fixed-width bar in place at each Step, and ends its line when the object goes away.
 */
#include "tools/gameini/Progress.h"

#include <unistd.h>

#include <string>

namespace gameini {

Progress::Progress(std::ostream& err, long total)
    : err_(err),
      total_(total),
      terminal_(::isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

Progress::~Progress() {
  if (drawn_) err_ << "\n" << std::flush;
}

void Progress::Step(long done) {
  if (!terminal_ || total_ <= 0) return;
  // The one-second wait counts only until the first drawing.
  if (!drawn_ && std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
  constexpr long kWidth = 30;
  // Rounds down: 50 of 200 fills 7 of 30 cells. done must stay within 0 and total_, or a cell
  // count goes negative.
  const long filled = done * kWidth / total_;
  err_ << "\r[" << std::string(static_cast<size_t>(filled), '#')
       << std::string(static_cast<size_t>(kWidth - filled), ' ') << "] " << done << "/" << total_
       << std::flush;
  drawn_ = true;
}

}  // namespace gameini
