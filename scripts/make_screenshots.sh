#!/usr/bin/env bash
# Takes the pictures of zph's main screen in its five colour schemes that the
# README shows (docs/screens/*.png): in xterm under Xvfb, as xterm-direct so
# that the PC's own colours are shown, on the sample data. Each scheme is
# chosen in zph_cfg with the keys a user types (1, the scheme's key, a key
# for the notice, 0, 9), then zph is started without the clock and its first
# file opened. Installs what it uses with scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --programs xvfb xterm xdotool x11-apps netpbm ncurses-term >/dev/null
bin=$PWD/build/bin
out=$PWD/docs/screens
mkdir -p "$out"
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Runs the shell command in xterm in the background, the window named
# "screenshot", and gives it the keyboard (there is no window manager).
in_xterm() {
  xterm -T screenshot -tn xterm-direct -fn -misc-fixed-medium-r-normal--15-140-75-75-c-90-iso10646-1 -geometry 80x25 -b 0 -bw 0 -e sh -c "$1" &
  term=$!
  xdotool search --sync --name screenshot mousemove --window %1 20 20 windowfocus %1 >/dev/null
  sleep 1
}
keys() {
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.3
  done
}

schemes=(midday-blue sunset-red tundra sea-breeze greys)
for i in "${!schemes[@]}"; do
  rm -rf "$work/run"
  cp -RL sample "$work/run"
  in_xterm "cd '$work/run' && '$bin/zph_cfg'"
  keys 1 $((i + 1)) space 0 9
  wait "$term"
  in_xterm "cd '$work/run' && '$bin/zph' C- NOBLANK"
  keys Return Down
  sleep 0.5
  xwd -name screenshot -silent | xwdtopnm 2>/dev/null | pnmtopng -compression 9 >"$out/${schemes[$i]}.png"
  keys alt+x
  wait "$term"
  echo "$out/${schemes[$i]}.png: $(stat -c %s "$out/${schemes[$i]}.png") bytes"
done
