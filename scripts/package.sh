#!/usr/bin/env bash
# Builds the Debian package of both programs into build/package/ and prints its path.
#   bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target installed_files
rm -rf "$build/package"
(cd "$build" && cpack -B package >/dev/null)
ls "$build"/package/*.deb
