#!/usr/bin/env bash
# Sets up the machine, builds both programs and starts one of them on a copy of the bundled
# example game, so the files in examples/ stay as they are.
#   bash scripts/run.sh            starts orvoini on examples/older/
#   bash scripts/run.sh pelkini    starts pelkini on examples/newer/
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-orvoini}
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-2}" --target "$program"
work=$(mktemp -d "${TMPDIR:-/tmp}/$program-example-XXXXXX")
case "$program" in
  orvoini)
    cp examples/older/*.ini "$work"/
    exec ./build/apps/orvoini/orvoini --settings "$work/OrvoIni.ini" "$work/City.ini" ;;
  pelkini)
    cp examples/newer/*.ini "$work"/
    exec ./build/apps/pelkini/pelkini --settings "$work/Pelkini.ini" "$work/City.ini" ;;
  *)
    echo "usage: bash scripts/run.sh [orvoini|pelkini]" >&2
    exit 2 ;;
esac
