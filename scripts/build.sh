#!/usr/bin/env bash
# Configures and builds everything into build/ (programs in build/bin/), as
# the plain "cmake -S . -B build && cmake --build build" does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh "$@"
. scripts/cmake_settings.sh
cmake -S . -B build "${zph_cmake_options[@]}" >/dev/null
cmake --build build
