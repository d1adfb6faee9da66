#!/usr/bin/env bash
# Times zphdupe on one tagline file of 1,000,000 lines (about 56 MB, a tenth
# of them dupes in other letter case or punctuation) against
# "LC_ALL=C sort -u" sorting the same file in place, both as whole processes,
# each run on a fresh copy of the file. Prints the ratio (zphdupe / sort; at
# most 1 is required, 0.5 the aim) and the peak memory of each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh hyperfine time >/dev/null
lines=${1:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tags"
python3 bench/make_big_tagfile.py "$work/original" "$lines"
zphdupe="$PWD/build/bin/zphdupe"
cd "$work/tags"
fresh="cp $work/original $work/tags/BIG.TAG"
hyperfine -N --warmup 2 --runs 15 --prepare "$fresh" --export-json "$work/times.json" \
  "$zphdupe" "env LC_ALL=C sort -u BIG.TAG -o BIG.TAG" >&2
$fresh && /usr/bin/time -f "%M" -o "$work/zphdupe.mem" "$zphdupe" >/dev/null
$fresh && /usr/bin/time -f "%M" -o "$work/sort.mem" env LC_ALL=C sort -u BIG.TAG -o BIG.TAG
python3 - "$work" "$(stat -c %s "$work/original")" <<'PY'
import json, sys
work, size = sys.argv[1], int(sys.argv[2])
r = json.load(open(f"{work}/times.json"))["results"]
z, s = r[0]["mean"], r[1]["mean"]
zm = int(open(f"{work}/zphdupe.mem").read().split()[-1]) / 1024
sm = int(open(f"{work}/sort.mem").read().split()[-1]) / 1024
print(f"file: {size / 1e6:.1f} MB")
print(f"zphdupe: {z*1000:.0f} ms, {zm:.0f} MB peak   sort -u: {s*1000:.0f} ms, {sm:.0f} MB peak")
print(f"ratio zphdupe/sort: {z/s:.2f}")
PY
