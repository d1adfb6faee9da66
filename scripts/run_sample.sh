#!/usr/bin/env bash
# Builds the four programs (installing only what that needs) and starts zph
# on a copy of the sample configuration and taglines, build/sample/, made
# afresh on every run so that the checkout stays as it is. Extra arguments
# go to zph (try: scripts/run_sample.sh R).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --programs
rm -rf build/sample
cp -RL sample build/sample
cd build/sample
exec ../bin/zph "$@"
