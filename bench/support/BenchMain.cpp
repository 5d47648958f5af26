#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "bench/support/PeakMemory.h"

namespace {

// Adds the process's peak resident memory to every reported run. The driver runs each benchmark
// in a process of its own, so the peak belongs to that benchmark and its set-up alone.
template <class Base>
class PeakMemoryReporter : public Base {
 public:
  using Base::Base;
  void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& reports) override {
    std::vector<benchmark::BenchmarkReporter::Run> withPeak = reports;
    const double peakMiB = static_cast<double>(benchsupport::PeakMemoryBytes()) / (1 << 20);
    for (auto& run : withPeak) run.counters["peak_MiB"] = benchmark::Counter(peakMiB);
    Base::ReportRuns(withPeak);
  }
};

bool WantsJson(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--benchmark_format=json") == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process for the next iteration, as in an editor that has opened
  // files before. Without this, whether glibc returns a freed model to the system depends on the
  // sizes allocated earlier, so one change in an unrelated allocation could swing a load's time
  // by the cost of touching every page afresh.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  const bool json = WantsJson(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PeakMemoryReporter<benchmark::JSONReporter> jsonReporter;
  PeakMemoryReporter<benchmark::ConsoleReporter> consoleReporter(
      ::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                              : benchmark::ConsoleReporter::OO_Tabular);
  if (json) {
    benchmark::RunSpecifiedBenchmarks(&jsonReporter);
  } else {
    benchmark::RunSpecifiedBenchmarks(&consoleReporter);
  }
  benchmark::Shutdown();
  return 0;
}
