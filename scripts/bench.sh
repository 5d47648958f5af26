#!/usr/bin/env bash
# Builds the benchmarks in Release, generates the large synthetic game files once, runs every
# benchmark in a process of its own (so that its peak memory is its own), and prints one table:
# work, project time, anchor time, ratio (anchor time / project time: higher is faster), target,
# peak memory.
#   REPS=3       repetitions of each benchmark; the table shows the fastest
#   ROUNDS=1     runs of the whole list one after another; the table shows each benchmark's
#                fastest over all of them, which evens out a machine whose speed drifts
#   FILTER=re    run only the benchmarks whose name matches (plus nothing else)
#   HUGEPAGES=1  let malloc back the heap with transparent huge pages, for every benchmark and
#                anchor alike (on a virtual machine whose first touch of each 4 KiB page is
#                slow, this shows the work rather than the page faults)
#   BUILD_DIR=d  build folder (default build-bench); BUILD_GUI=OFF leaves out the programs
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >/dev/null
build=${BUILD_DIR:-build-bench}
reps=${REPS:-3}
rounds=${ROUNDS:-1}
filter=${FILTER:-.}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ "${HUGEPAGES:-0}" = 1 ]; then export GLIBC_TUNABLES=glibc.malloc.hugetlb=1; fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON -DBUILD_TESTS=OFF -DBUILD_GUI="${BUILD_GUI:-ON}" >/dev/null
cmake --build "$build" -j "${JOBS:-2}"

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export BENCH_DATA_DIR="$work/data"
mkdir -p "$BENCH_DATA_DIR" "$work/results"
"$build/bench/bench_generate" "$BENCH_DATA_DIR"

# Each line: work|anchor|lowest acceptable ratio|file whose size the peak memory is compared with.
# A target "<=N" instead of a ratio is the most milliseconds the work may take (no anchor).
# A benchmark named without "/" is shown as <program>/<name>, program without "_bench".
# The anchor may be another project benchmark (a program's first screen against the bare load).
# startup/<program>/BigGame starts the program as a process on the big game (text table in its
# settings, data file on its command line) until its first table screen is painted, beside its
# bare start and counting the lines of both files; their difference is listed below the table.
pairs='
older/Load/DataFile|anchor/Inih/OlderData|10|data.ini
older/Load/DataFile|anchor/MemchrScan/OlderData|0.5|data.ini
older/LoadTextTable/Big5|anchor/Inih/TextBig5|10|text_big5.ini
older/LoadTextTable/Big5|anchor/MemchrScan/TextBig5|0.5|text_big5.ini
older/Save/DataFile|anchor/Write/OlderData|0.8|
older/SaveTextTable/Big5|anchor/Write/TextBig5|0.8|
older/GetText/EveryRow|||
newer/Load/DataFile|anchor/Inih/NewerData|10|newer_data.ini
newer/Load/DataFile|anchor/MemchrScan/NewerData|0.5|newer_data.ini
newer/LoadTextTable/Big5|anchor/Inih/TextBig5|10|text_big5.ini
newer/LoadTextTable/Big5|anchor/MemchrScan/TextBig5|0.5|text_big5.ini
newer/Save/DataFile|anchor/Write/NewerData|0.8|
newer/SaveTextTable/Big5|anchor/Write/TextBig5|0.8|
newer/CellText/EveryCell|||
newer/SortRows|||
newer/ConvertToSimplified/Big5|anchor/OpenCC/tw2s|1|
newer/ConvertToTraditional/Gbk|anchor/OpenCC/s2tw|1|
gameini/Export/DataFile|anchor/Inih/OlderData|1|data.ini
gameini/Check/DataFileAndTextTable|||
orvoini_gui/OpenPageAndPaintFirstScreen|older/Load/DataFile|0.5|
orvoini_gui/ScrollTopToBottom|||
orvoini_gui/ScrollScreen||<=4|
orvoini_gui/ScrollScreen|orvoini_gui/ScrollScreenStyleDelegate|1|
orvoini_gui/RepaintScreen|||
journal/JournalledEdits|journal/BareEdits||
pelkini_gui/StartWithTextTable|newer/LoadTextTable/Big5||
pelkini_gui/OpenDataFileAndPaintFirstScreen|newer/Load/DataFile|0.5|
pelkini_gui/SortByColumnAndPaint|||
pelkini_gui/ScrollScreen||<=4|
pelkini_gui/ConvertTextTableDocument|anchor/OpenCC/tw2s|1|
startup/orvoini/BigGame|startup/orvoini/Bare||
pelkini_gui/ScrollScreen|pelkini_gui/ScrollScreenStyleDelegate|1|
pelkini_gui/RepaintScreen|||
startup/orvoini/BigGame|anchor/LineCount/BigGame||
startup/pelkini/BigGame|startup/pelkini/Bare||
startup/pelkini/BigGame|anchor/LineCount/BigGame||
'

for round in $(seq "$rounds"); do
  for program in "$build"/bench/*_bench; do
    [ -x "$program" ] || continue
    while read -r name; do
      [ -n "$name" ] || continue
      out="$work/results/$(basename "$program" _bench)@$(echo "$name" | tr '/:<>@ ' '______')@$round.json"
      pattern="^$(printf '%s' "$name" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
      echo "running $name (round $round)" >&2
      "$program" --benchmark_filter="$pattern" --benchmark_format=json \
        --benchmark_repetitions="$reps" >"$out" 2>/dev/null ||
        echo "  failed: $name" >&2
    done < <("$program" --benchmark_list_tests --benchmark_filter="$filter")
  done
done

# name <TAB> fastest real time in ms <TAB> peak MiB. Other work on the machine only ever slows a
# run down, and the first repetition also pays for the process's first touch of its memory, so
# the fastest repetition is the closest to the work's own cost.
jq -r '(input_filename | sub(".*/"; "") | sub("@.*"; "")) as $program
  | [.benchmarks[]? | select(.run_type == "iteration")] | group_by(.run_name)[]
  | [(.[0].run_name | sub("/iterations:[0-9]+$"; "") | sub("/manual_time$"; "") | if ($program | test("_gui$")) then $program + "/" + . else . end),
     (map(.real_time * ({"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[.time_unit])) | min),
     (map(.peak_MiB // 0) | max),
     (map(.model_per_file_byte // 0) | max)] | @tsv' "$work"/results/*.json >"$work/times.tsv"

sizes=""
for f in "$BENCH_DATA_DIR"/*.ini; do sizes+="$(basename "$f")=$(stat -c %s "$f") "; done

awk -F'\t' -v pairs="$pairs" -v sizes="$sizes" '
  BEGIN {
    n = split(sizes, s, " ")
    for (i = 1; i <= n; i++) { split(s[i], kv, "="); size[kv[1]] = kv[2] }
  }
  {
    if (!($1 in time)) { time[$1] = $2; peak[$1] = $3; seen[++count] = $1 }
    if ($2 < time[$1]) time[$1] = $2
    if ($3 > peak[$1]) peak[$1] = $3
    if ($4 > 0) model[$1] = $4
  }
  END {
    fmt = "%-36s %11s %-30s %11s %8s %7s %5s %13s\n"
    printf fmt, "work", "project ms", "anchor", "anchor ms", "ratio", "target", "met", "peak MiB"
    m = split(pairs, lines, "\n")
    for (i = 1; i <= m; i++) {
      if (lines[i] == "") continue
      split(lines[i], p, "|")
      if (!(p[1] in time)) continue
      shown[p[1]] = 1
      anchorMs = (p[2] in time) ? sprintf("%.1f", time[p[2]]) : "-"
      ratio = (p[2] in time && time[p[1]] > 0) ? time[p[2]] / time[p[1]] : ""
      met = (ratio == "" || p[3] == "") ? "" : (ratio >= p[3] ? "yes" : "NO")
      if (p[3] ~ /^<=/) met = (time[p[1]] <= substr(p[3], 3) + 0) ? "yes" : "NO"
      mem = sprintf("%.0f", peak[p[1]])
      if (p[4] != "" && (p[4] in size) && size[p[4]] > 0)
        mem = mem sprintf(" (%.1fx)", peak[p[1]] * 1048576 / size[p[4]])
      printf fmt, p[1], sprintf("%.1f", time[p[1]]), (p[2] == "" ? "-" : p[2]), anchorMs,
        (ratio == "" ? "-" : sprintf("%.2f", ratio)),
        (p[3] == "" ? "-" : (p[3] ~ /^<=/ ? p[3] "ms" : ">=" p[3])), met, mem
    }
    for (i = 1; i <= count; i++) {
      name = seen[i]
      if (name in shown) continue
      printf fmt, name, sprintf("%.1f", time[name]), "-", "-", "-", "-", "", sprintf("%.0f", peak[name])
    }
    for (name in model)
      printf "\n%-36s model after loading: %.2f bytes per file byte (goal <= 2)", name, model[name]
    for (i = 1; i <= count; i++) {
      name = seen[i]
      if (name !~ /^startup\/.*\/BigGame$/) continue
      bare = name
      sub(/BigGame$/, "Bare", bare)
      if (bare in time)
        printf "\n%-36s first screen %.0f ms later than the bare start (goal <= 150)", name, time[name] - time[bare]
    }
    printf "\n\nfiles: %s\n", sizes
  }' "$work/times.tsv"
