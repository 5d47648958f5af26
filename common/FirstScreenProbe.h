#pragma once

class QApplication;

namespace common {

// For the start-up benchmarks. With GAMEINIEDITORS_FIRST_SCREEN set in the environment, the
// program prints "first screen" on standard output and ends right after its first screen has
// been painted: with the value "rows", the first paint of a table showing rows, with any other
// value the first paint of a window. Without the variable it does nothing.
void WatchForFirstScreen(QApplication& application);

}  // namespace common
