#!/usr/bin/env bash
# Times two commands side by side as whole processes with hyperfine, in three
# rounds, each timing both in turn (a change of the machine's load while one
# round runs shows in that round's ratio only), and prints each round's
# medians (not means, so that a stray slow run does not count) and ratio
# A/B, and the median of the rounds' ratios.
#
#   bench/ratio_rounds.sh WORK RATIO_NAME NAME_A COMMAND_A NAME_B COMMAND_B
#
# WORK is a folder for hyperfine's results; hyperfine's own report goes to
# standard error.
set -euo pipefail
work=$1 ratio=$2 name_a=$3 command_a=$4 name_b=$5 command_b=$6
for round in 1 2 3; do
  hyperfine -N --warmup 20 --runs 300 --export-json "$work/times$round.json" "$command_a" "$command_b" >&2
done
python3 - "$ratio" "$name_a" "$name_b" "$work"/times[123].json <<'PY'
import json, statistics, sys
ratio, name_a, name_b = sys.argv[1:4]
ratios = []
for path in sys.argv[4:]:
    r = json.load(open(path))["results"]
    a, b = r[0]["median"], r[1]["median"]
    ratios.append(a / b)
    print(f"{name_a}: {a*1000:.3f} ms  {name_b}: {b*1000:.3f} ms  ratio {ratio}: {a/b:.2f}")
print(f"ratio {ratio}, median of the rounds: {statistics.median(ratios):.2f}")
PY
