#!/usr/bin/env bash
# Configures and builds everything into build/ (programs in build/bin/), as
# the plain "cmake -S . -B build && cmake --build build" does. With
# --programs first, only the four programs, with only what they need
# installed. Further arguments are package names for scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
[ "${1:-}" != --programs ] || targets=(--target zph zph_cfg zphdupe zphfix)
scripts/setup.sh "$@"
. scripts/cmake_settings.sh
cmake -S . -B build "${zph_cmake_options[@]}" >/dev/null
cmake --build build "${targets[@]}"
