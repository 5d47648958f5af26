#include "bench/support/PeakMemory.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace benchsupport {

void ResetPeakMemory() {
  // "5" resets VmHWM; a kernel without it leaves the peak since process start.
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

size_t PeakMemoryBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  }
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace benchsupport
