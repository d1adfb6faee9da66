#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (address and undefined-
# behaviour sanitizers on) into build-fuzz/ and runs each for a short while,
# two at a time. A crash, a sanitizer report or a failed check fails the
# script; the input that caused it is kept in build-fuzz/findings/<target>/
# and can be replayed with: build-fuzz/fuzz/<target> <that file>.
#
#   scripts/fuzz.sh                    # every target, ZPH_FUZZ_SECONDS each (30)
#   scripts/fuzz.sh config_fuzz        # one target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${ZPH_FUZZ_SECONDS:-30}"
scripts/setup.sh clang libclang-rt-dev
. scripts/cmake_settings.sh
# The settings are those of the "fuzz" preset (CMakePresets.json).
cmake --preset fuzz "${zph_cmake_options[@]}" >/dev/null
cmake --build --preset fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

run_one() {
  local name=$1 work=$PWD/build-fuzz/findings/$1
  rm -rf "$work"
  mkdir -p "$work/corpus"
  local seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("$PWD/fuzz/seeds/$name")
  # The corpus grows in the work folder; the seeds in the repository are only
  # read. (Paths are absolute: a target may change its folder.)
  build-fuzz/fuzz/"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/" "$work/corpus" "${seeds[@]}" >"$work/log" 2>&1
}

failed=0
pids=()
names=()
# Waits for the targets that run and reports each.
finish() {
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      echo "fuzz: ${names[$i]}: no fault in ${seconds}s"
    else
      echo "fuzz: ${names[$i]} FAILED"
      tail -40 "build-fuzz/findings/${names[$i]}/log"
      failed=1
    fi
  done
  pids=()
  names=()
}
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
  names+=("$name")
  # Two at a time: as many as a small machine has cores.
  [ ${#pids[@]} -lt 2 ] || finish
done
finish
exit $failed
