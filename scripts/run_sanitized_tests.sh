#!/usr/bin/env bash
# Builds the whole suite with the address and undefined-behaviour sanitizers
# into build-asan/ and runs every test there. A sanitizer report ends the
# program it happens in with an error, so the test around it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
. scripts/cmake_settings.sh
# The settings are those of the "asan" preset (CMakePresets.json).
cmake --preset asan "${zph_cmake_options[@]}" >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
