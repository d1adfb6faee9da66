#!/usr/bin/env bash
# Builds the four programs (installing only what that needs) and starts zph
# on the sample configuration and taglines. Extra arguments go to zph (try:
# scripts/run_sample.sh R).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --programs
cd sample
exec ../build/bin/zph "$@"
