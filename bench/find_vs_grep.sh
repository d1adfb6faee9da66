#!/usr/bin/env bash
# Times F (Find) of a word that no line holds in a tagline file of 1,000,000
# lines (about 56 MB, bench/make_big_tagfile.py) against "grep -c" of the
# same word in the same file, and prints the ratio (Find / grep; at most 3
# is the aim) for the word in small letters and in capitals: Find ignores
# the case of a to z, grep does not, and its speed depends on the letters.
# Find runs on the headless console (build/bench/find_bench, each search from
# the first line to the last, the last block then shown); grep as a whole
# process (hyperfine). The file is read once by each before the timing, so
# both read it from the page cache.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh hyperfine >/dev/null
lines=${1:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/make_big_tagfile.py "$work/BIG.TAG" "$lines"
cat "$work/BIG.TAG" >/dev/null
ZPH_BENCH_TAG_FILE="$work/BIG.TAG" build/bench/find_bench --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/find.json"
hyperfine -N -i --warmup 3 --runs 30 --export-json "$work/grep.json" \
  "grep -c zebra $work/BIG.TAG" "grep -c ZEBRA $work/BIG.TAG" >&2
python3 - "$work" "$(stat -c %s "$work/BIG.TAG")" <<'PY'
import json, sys
work, size = sys.argv[1], int(sys.argv[2])
find = {}
for b in json.load(open(f"{work}/find.json"))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        find[b["run_name"].split("/")[-1]] = b["real_time"] / 1000  # ms to s
grep = [r["median"] for r in json.load(open(f"{work}/grep.json"))["results"]]
print(f"file: {size / 1e6:.1f} MB")
for arg, word, g in (("0", "zebra", grep[0]), ("1", "ZEBRA", grep[1])):
    f = find[arg]
    print(f"{word}: Find {f*1000:.1f} ms   grep -c {g*1000:.1f} ms   ratio Find/grep: {f/g:.2f}")
PY
