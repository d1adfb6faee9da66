#!/usr/bin/env bash
# zphdupe against "LC_ALL=C sort -u", both sorting one tagline file in place.
#
#   bench/zphdupe_vs_sort.sh [--utf8] [LINES] [ROUNDS]   (default 1000000 lines, 9 rounds)
#   bench/zphdupe_vs_sort.sh [--utf8] --cap MIB [LINES]  (both under ulimit -v MIB)
#   bench/zphdupe_vs_sort.sh [--utf8] --outside [LINES] [ROUNDS]
#
# The file (LINES lines of about 56 bytes, near-dupes among them) is made
# from a fixed seed by make_big_tagfile.py: ASCII, or with --utf8 a UTF-8
# file in which a third of the lines hold letters beyond ASCII. Each round
# runs both on fresh copies of it, in turn (which goes first alternates), as whole processes;
# the script prints the median wall time of each, the ratio of the medians
# (zphdupe / sort; the aim is at most 0.5), the spread of the ratios of the
# rounds, and the peak memory of each. zphdupe keeps what sort -u does not:
# the new file is forced to the disk before it takes the old one's place.
#
# With --cap, each runs once under an address-space limit of MIB MiB, and
# the script tells which finished, with its time and peak memory.
#
# With --outside, zphdupe works with an outside sort, an fsort that runs
# "sort -f" in a 16 MiB buffer, and is timed against that fsort alone
# writing its DUPES.001: the ratio is what zphdupe adds around the sort
# (the check of the copy against the file, the rewrite). A peak memory is
# that of the process or of its biggest child, whichever is more; the
# sort's buffer keeps the sort's own small.
#
# ZPHDUPE names another zphdupe to time (an older build, say).
#
# The files go to a folder under build/ (the disk the tagline files would be
# on, not a temporary file system in memory) and are removed at the end.
# Run it on a quiet machine; "uptime" is printed with the result.
set -euo pipefail
cd "$(dirname "$0")/.."
cap=""
outside=""
letters=()
if [ "${1:-}" = "--utf8" ]; then
  letters=(--utf8)
  shift
fi
if [ "${1:-}" = "--cap" ]; then
  cap=${2:?--cap needs a size in MiB}
  shift 2
elif [ "${1:-}" = "--outside" ]; then
  outside=1
  shift
fi
lines=${1:-1000000}
rounds=${2:-9}
scripts/build.sh >/dev/null
mkdir -p build
work=$(mktemp -d "$PWD/build/zphdupe-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 bench/make_big_tagfile.py "${letters[@]}" "$work/original" "$lines"
python3 - "$work" "${ZPHDUPE:-$PWD/build/bin/zphdupe}" "$lines" "$rounds" "$cap" "$outside" <<'PY'
import os, resource, shutil, statistics, subprocess, sys, time

work, zphdupe, lines, rounds, cap = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
outside = sys.argv[6] == "1"
tags = os.path.join(work, "tags")
os.mkdir(tags)
target = os.path.join(tags, "BIG.TAG")
peer = "fsort" if outside else "sort -u"
commands = {
    "zphdupe": [zphdupe],
    peer: ["./fsort", "/c", "BIG.TAG", "DUPES.001"] if outside else ["sort", "-u", "BIG.TAG", "-o", "BIG.TAG"],
}
if outside:
    fsort = os.path.join(tags, "fsort")
    with open(fsort, "w") as f:
        f.write('#!/bin/sh\nexec sort -f -S 16M -o "$3" -- "$2"\n')
    os.chmod(fsort, 0o755)
env = dict(os.environ, LC_ALL="C")


def run(name, limit_mib=None):
    """Runs one on a fresh copy: (exit status, seconds, peak MB)."""
    shutil.copyfile(os.path.join(work, "original"), target)
    os.sync()
    def limit():
        if limit_mib:
            size = int(limit_mib) << 20
            resource.setrlimit(resource.RLIMIT_AS, (size, size))
    start = time.perf_counter()
    p = subprocess.Popen(commands[name], cwd=tags, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, preexec_fn=limit)
    _, status, usage = os.wait4(p.pid, 0)
    seconds = time.perf_counter() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    err = p.stderr.read().decode(errors="replace").strip()
    p.stderr.close()
    return p.returncode, seconds, usage.ru_maxrss / 1024, err


size_mb = os.path.getsize(os.path.join(work, "original")) / 1e6
with open(os.path.join(work, "original"), "rb") as f:
    beyond = sum(1 for line in f if max(line, default=0) > 127)
print(f"{lines} lines, {size_mb:.0f} MB, {100 * beyond / max(lines, 1):.0f}% of them beyond ASCII; "
      f"load before: {os.getloadavg()[0]:.2f}")
if cap:
    print(f"under ulimit -v {cap} MiB:")
    for name in commands:
        code, seconds, peak, err = run(name, cap)
        verdict = "finished" if code == 0 else f"failed (exit {code}: {err.splitlines()[-1] if err else ''})"
        print(f"  {name:8s} {verdict}, {seconds:.2f} s, peak {peak:.0f} MB")
    sys.exit(0)

times = {name: [] for name in commands}
peaks = {name: 0.0 for name in commands}
for r in range(rounds):
    order = list(commands) if r % 2 == 0 else list(reversed(commands))
    for name in order:
        code, seconds, peak, err = run(name)
        if code != 0:
            sys.exit(f"{name} failed with exit {code}: {err}")
        times[name].append(seconds)
        peaks[name] = max(peaks[name], peak)
z, s = (statistics.median(times[n]) for n in commands)
ratios = sorted(a / b for a, b in zip(times["zphdupe"], times[peer]))
print(f"zphdupe: median {z:.3f} s, peak {peaks['zphdupe']:.0f} MB")
print(f"{peer}: median {s:.3f} s, peak {peaks[peer]:.0f} MB")
print(f"ratio zphdupe/{peer} (medians): {z / s:.2f}   per round min/median/max: "
      f"{ratios[0]:.2f} / {statistics.median(ratios):.2f} / {ratios[-1]:.2f}")
print(f"load after: {os.getloadavg()[0]:.2f}")
PY
