#!/usr/bin/env bash
# Times "zph R" on a tagline file of 32767 lines against fortune picking one
# line from the same lines through its prebuilt index, both as whole
# processes, and prints the ratio (zph / fortune; at most 0.5 is the goal) of
# each of three rounds and their median.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh fortune-mod hyperfine >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tags"
python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]
rng = random.Random(7)
words = "tag line quip mail reader modem byte reply message cat coffee disk".split()
lines = []
for i in range(32767):
    text = f"{i + 1}: " + " ".join(rng.choice(words) for _ in range(rng.randint(3, 11)))
    lines.append(text[:76])
open(f"{work}/tags/BIG.TAG", "wb").write(("\r\n".join(lines) + "\r\n").encode())
open(f"{work}/big", "w").write("\n%\n".join(lines) + "\n")
cfg = ["3.5+"] + ["7"] * 34 + ["2", "1", "1", "1", "80", "...", "", "", "tags\\", ""]
open(f"{work}/ZPH.CFG", "wb").write(("\r\n".join(cfg) + "\r\n").encode())
PY
strfile -s "$work/big" "$work/big.dat"
zph="$PWD/build/bin/zph"
fortune=/usr/games/fortune
rounds="$PWD/bench/ratio_rounds.sh"
cd "$work"
"$rounds" "$work" zph/fortune "zph R" "$zph R" fortune "$fortune $work/big"
