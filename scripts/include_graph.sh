#!/usr/bin/env bash
# Lists the includes between the units of a folder (a unit: foo.h with
# foo.cpp; tests, benchmarks and main.cpp left out) as "unit: units it
# includes", counts the pairs and says whether they make a loop.
#
#   scripts/include_graph.sh zph        # the units of zph/
#   scripts/include_graph.sh zph_cfg lib
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- zph
status=0
for folder in "$@"; do
  edges=$(
    for file in "$folder"/*.h "$folder"/*.cpp; do
      [ -e "$file" ] || continue
      case "$file" in *_test.cpp | *_bench.cpp | */main.cpp | *_test_fixture.h) continue ;; esac
      unit=$(basename "${file%.*}")
      sed -n "s|^#include \"$folder/\([^\"]*\)\.h\".*|\1|p" "$file" |
        while read -r to; do [ "$to" = "$unit" ] || echo "$unit $to"; done
    done | sort -u
  )
  echo "== $folder/"
  awk '{ to[$1] = to[$1] " " $2 } END { for (u in to) print u ":" to[u] }' <<<"$edges" | sort
  echo "$(grep -c . <<<"$edges" || true) pairs"
  # A loop: units that each reach the others through their includes.
  loops=$(awk '
    { out[$1] = out[$1] " " $2; units[$1]; units[$2] }
    END {
      for (u in units) {
        # every unit that u reaches
        delete seen; n = 0; todo[++n] = u
        while (n > 0) {
          v = todo[n--]; k = split(out[v], next_units, " ")
          for (i = 1; i <= k; ++i) if (!(next_units[i] in seen)) { seen[next_units[i]]; todo[++n] = next_units[i] }
        }
        for (v in seen) reach[u, v] = 1
      }
      for (u in units) {
        if (!((u, u) in reach) || (u in done)) continue
        group = ""
        for (v in units) if ((u, v) in reach && (v, u) in reach) { group = group " " v; done[v] }
        print group
      }
    }' <<<"$edges" | while read -r group; do tr ' ' '\n' <<<"$group" | sort | paste -sd' '; done | sort)
  if [ -z "$loops" ]; then
    echo "no loop"
  else
    echo "loops (units that include each other, through others or not):"
    sed 's/^/  /' <<<"$loops"
    status=1
  fi
done
exit $status
