#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: a normal build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build with leak detection; between them it builds
# and checks the Debian package and drives both programs on a real X server (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=${JOBS:-2}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The Debian package, unpacked into a temporary root: both programs run from there and their menu
# entries and metainfo pass the validators.
bash scripts/check-package.sh
# Both programs on a real X server: open, edit, save and quit as a user does.
bash scripts/smoke-x11.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DENABLE_SANITIZERS=ON
cmake --build build-asan -j "$jobs"
# Leaks fail a test; scripts/lsan.supp names the third-party ones, each with its reason.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# A short fuzzing pass: every libFuzzer target (clang-14, address + undefined sanitizers) replays
# its regressions and runs for a few seconds.
bash fuzz/run "${FUZZ_SECONDS:-15}"
