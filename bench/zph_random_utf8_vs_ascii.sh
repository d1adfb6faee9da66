#!/usr/bin/env bash
# Times "zph R" on a UTF-8 tagline file of 32767 lines (a character beyond
# ASCII in every word or two, one line in eight longer than a tagline and
# cut) against the same file in ASCII (each byte of a character beyond ASCII
# replaced by an ASCII letter, so that both files have the same bytes to
# read and count), both as whole processes, and prints the ratio (UTF-8 /
# ASCII) of each of three rounds and their median: what the look at the
# start of the file (64 KiB checked as UTF-8) and the cut in characters cost.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh hyperfine >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for kind in utf8 ascii; do mkdir -p "$work/$kind/tags"; done
python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]
rng = random.Random(7)
words = ("caf\u00e9 cr\u00e8me na\u00efve d\u00e9j\u00e0 \u201cquoted\u201d \u2014 Stra\u00dfe \u03a9mega "
         "\u65e5\u672c se\u00f1or \u00fcber tag line quip mail reader reply message").split()
lines = []
for i in range(32767):
    target = 90 if rng.random() < 0.125 else rng.randint(30, 76)
    s = f"{i + 1}:"
    while len(s) < target:
        s += " " + rng.choice(words)
    lines.append(s[:target])
def ascii_of(line):
    return "".join(c if ord(c) < 128 else "x" * len(c.encode()) for c in line)
cfg = ["3.5+"] + ["7"] * 34 + ["2", "1", "1", "1", "80", "...", "", "", "tags\\", ""]
for kind, text in (("utf8", lines), ("ascii", [ascii_of(l) for l in lines])):
    open(f"{work}/{kind}/tags/BIG.TAG", "wb").write(("\r\n".join(text) + "\r\n").encode())
    open(f"{work}/{kind}/ZPH.CFG", "wb").write(("\r\n".join(cfg) + "\r\n").encode())
PY
zph="$PWD/build/bin/zph"
bench/ratio_rounds.sh "$work" UTF-8/ASCII "zph R, UTF-8" "$zph --config-dir $work/utf8 R BIG.TAG" \
  ASCII "$zph --config-dir $work/ascii R BIG.TAG"
