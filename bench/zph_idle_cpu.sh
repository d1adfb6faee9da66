#!/usr/bin/env bash
# Measures what a waiting zph costs: started in a terminal of its own (a
# tmux session) on a small tagline folder and left alone, its processor time
# and its wake-ups (voluntary context switches) over several seconds, once
# with the clock and the screen saver on and once with both off.
# Usage: bench/zph_idle_cpu.sh [seconds]   (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
scripts/build.sh >/dev/null
zph="$PWD/build/bin/zph"
work=$(mktemp -d)
socket="zphidle$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/tags"
printf 'alpha\r\nbeta\r\ngamma\r\n' >"$work/tags/FIRST.TAG"

# ZPH.CFG: the version mark, 34 colours, then saver delay, clock, multitasker
# support, mouse, split size, padding, two reserved lines, the two folders.
write_cfg() {  # saver_delay clock_on
  {
    printf '3.5+\r\n'
    for i in $(seq 1 34); do printf '%d\r\n' $((i % 16)); done
    printf '%s\r\n' "$1" "$2" 1 1 80 '...' '' '' 'tags\' ''
  } >"$work/ZPH.CFG"
}

measure() {  # label saver_delay clock_on
  write_cfg "$2" "$3"
  tmux -L "$socket" new-session -d -x 100 -y 30 "cd '$work' && exec '$zph'"
  local pid=""
  for _ in $(seq 50); do
    pid=$(tmux -L "$socket" list-panes -F '#{pane_pid}' 2>/dev/null || true)
    [ -n "$pid" ] && tmux -L "$socket" capture-pane -p | grep -q FIRST.TAG && break
    sleep 0.1
  done
  sleep 1  # past the start-up
  # The first field of schedstat: nanoseconds spent on a processor.
  read -r cpu0 _ < "/proc/$pid/schedstat"
  sw0=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
  sleep "$seconds"
  read -r cpu1 _ < "/proc/$pid/schedstat"
  sw1=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
  tmux -L "$socket" kill-server
  awk -v l="$1" -v c=$((cpu1 - cpu0)) -v s="$seconds" -v w=$((sw1 - sw0)) 'BEGIN {
    printf "%-28s CPU %.4f%% (%.2f ms in %d s), %.1f wake-ups a second\n", l, 100 * c / 1e9 / s, c / 1e6, s, w / s }'
}

measure "clock on, saver 2 minutes:" 2 1
measure "clock and saver off:" 0 0
