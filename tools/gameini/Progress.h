#pragma once

#include <chrono>
#include <ostream>

namespace gameini {

// A progress bar on standard error for work that takes more than a second, drawn only when
// standard error is a terminal (a pipe or a log gets nothing).
class Progress {
 public:
  Progress(std::ostream& err, long total);
  ~Progress();

  void Step(long done);

 private:
  std::ostream& err_;
  long total_;
  bool terminal_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace gameini
