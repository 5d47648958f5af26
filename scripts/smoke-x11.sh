#!/usr/bin/env bash
# Both programs on a real X server (Xvfb), driven as a user drives them: each starts on a copy of
# the example game, opens City.ini through its open dialog (Ctrl+O), edits a cell with a click and
# typed keys (pelkini's text goes through the X keyboard as Chinese characters), saves with Ctrl+S
# and quits through the 文件 menu. The saved file must differ from the example by exactly that edit.
# A screenshot of each window after saving goes to SCREENSHOT_DIR (default build/screenshots).
#   bash scripts/smoke-x11.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shots=${SCREENSHOT_DIR:-$build/screenshots}
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-x11-XXXXXX")
xvfb_pid=""
program_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "smoke-x11: $*" >&2
  [ -z "${window:-}" ] || import -window root "$shots/failure.png" 2>/dev/null || true
  exit 1
}

# Xvfb picks a free display and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
unset QT_QPA_PLATFORM
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# Waits up to 20 s for `test` to succeed.
wait_until() {
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    kill -0 "$program_pid" 2>/dev/null || fail "$program ended while waiting for $what"
    sleep 0.1
  done
  fail "timed out waiting for $what"
}
window_count() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
has_windows() { [ "$(window_count)" -ge "$1" ]; }
title_names() { xdotool getwindowname "$window" | grep -q "$1"; }
file_is() { cmp -s "$1" "$2"; }

# smoke PROGRAM EXAMPLES SETTINGS X Y TEXT EXPECTED: edits the cell at (X, Y) of the main window of
# PROGRAM on City.ini to TEXT; EXPECTED is the file the save must give.
smoke() {
  program=$1
  local examples=$2 settings=$3 x=$4 y=$5 text=$6 expected=$7
  local game=$work/$program
  mkdir -p "$game"
  cp "$examples"/*.ini "$game"/
  "$build/apps/$program/$program" --settings "$game/$settings" >"$work/$program.log" 2>&1 &
  program_pid=$!
  wait_until "the $program window" has_windows 1
  window=$(xdotool search --onlyvisible --pid "$program_pid" | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local left=$X top=$Y

  # No window manager gives the focus: the pointer's window has it, and a click makes it active.
  xdotool mousemove $((left + 600)) $((top + 300)) click 1
  xdotool key ctrl+o
  wait_until "the open dialog" has_windows 2
  local dialog
  dialog=$(xdotool search --onlyvisible --pid "$program_pid" | grep -vx "$window" | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  xdotool type --delay 10 "$game/City.ini"
  xdotool key Return
  wait_until "City.ini in the title" title_names City.ini

  xdotool mousemove $((left + x)) $((top + y)) click 1
  xdotool type --delay 30 "$text"
  xdotool key Return ctrl+s
  wait_until "the saved file" file_is "$game/City.ini" "$expected"
  import -window "$window" "$shots/$program.png"

  xdotool mousemove $((left + 600)) $((top + 300)) click 1
  xdotool key alt+f
  sleep 0.3
  xdotool key x
  for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "$program did not quit through 文件 > 退出"
  wait "$program_pid" || fail "$program exited with $?: $(cat "$work/$program.log")"
  program_pid=""
  window=""
  echo "smoke-x11: $program opened, edited, saved and quit on $DISPLAY"
}

# orvoini keeps every byte but the edited value: 金钱 (Gold) of the first city, 1500 -> 1234.
LC_ALL=C sed '0,/^Gold = 1500\r$/s//Gold = 1234\r/' examples/older/City.ini >"$work/orvoini.expected"
smoke orvoini examples/older OrvoIni.ini 362 102 1234 "$work/orvoini.expected"

# pelkini writes no lines before the first section; 说明 (Desc) of the first city becomes 古都,
# stored in the file's Big5.
LC_ALL=C sed -e '1d' -e '0,/^Desc = .*\r$/s//Desc = \xa5\x6a\xb3\xa3\r/' examples/newer/City.ini \
  >"$work/pelkini.expected"
smoke pelkini examples/newer Pelkini.ini 420 78 古都 "$work/pelkini.expected"
