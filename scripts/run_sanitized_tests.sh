#!/usr/bin/env bash
# Builds the whole suite with the address and undefined-behaviour sanitizers
# into build-asan/ and runs every test there. A sanitizer report ends the
# program it happens in with an error, so the test around it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# -O1 without the release flags: half the build time of -O2, tests as fast.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DZPH_SANITIZE=ON \
  -DZPH_BENCHMARKS=OFF >/dev/null
cmake --build build-asan
# The terminal's own crash handler (it puts the terminal back, then lets the
# program die of the signal) is allowed to stand in for the sanitizer's.
export ASAN_OPTIONS="detect_leaks=1:allow_user_segv_handler=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
