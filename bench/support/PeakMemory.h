#pragma once

#include <cstddef>

namespace benchsupport {

// Starts a new peak: the kernel's high-water mark of resident memory drops to what is resident
// now, so the next reading covers only the work that follows.
void ResetPeakMemory();

// The process's peak resident memory in bytes since start or the last ResetPeakMemory.
size_t PeakMemoryBytes();

}  // namespace benchsupport
