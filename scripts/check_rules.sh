#!/usr/bin/env bash
# Checks the house rules of the README by machine and fails on a breach,
# naming the file, the line and the rule broken:
#
# - an include never climbs out of its folder ("../"): a suite header is
#   named from its layer's include root ("host/dos_path.h");
# - a folder includes only its own layer and the layers below it: host/
#   nothing but host/; lib/ host/ and lib/; a program host/, lib/ and itself;
#   test code testsupport/ too (the test support itself host/ alone);
# - outside host/ no system header of the POSIX family: no C header
#   "<....h>" at all (the C library's own come through their C++ names,
#   <cstdio>, <cstring>), nor <csignal>. Test code may include them to set
#   up what it checks: the tests and their fixtures (*_test.cpp,
#   *_test_fixture.h), the benchmarks (*_bench.cpp), testsupport/, fuzz/;
# - no loop among the includes of a folder (scripts/include_graph.sh);
# - the naming rule, as .clang-tidy says it to clang-tidy's
#   readability-identifier-naming: over every file of the suite compiled
#   through its include root (build/compile_commands.json, configured as the
#   build scripts configure build/), and every header without a .cpp of its
#   own, in parallel. The tests are left out: their tables' fields are
#   lowercase.
#
#   scripts/check_rules.sh              # every rule
#   scripts/check_rules.sh --includes   # the include rules alone (no build)
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(host lib zph zph_cfg zphdupe zphfix testsupport)
status=0

# The include rules, over every source file of the suite, its tests and
# fuzz targets.
check_includes() {
  local files=()
  for f in "${folders[@]}" fuzz man; do
    for file in "$f"/*.cpp "$f"/*.h; do [ -e "$file" ] && files+=("$file"); done
  done
  awk '
    function allowed(folder, test,    a) {
      a["host"] = "host"
      a["lib"] = "host lib suite_version.h"
      a["zph"] = "host lib zph suite_version.h"
      a["zph_cfg"] = "host lib zph_cfg suite_version.h"
      a["zphdupe"] = "host lib zphdupe suite_version.h"
      a["zphfix"] = "host lib zphfix suite_version.h"
      a["testsupport"] = "host testsupport"
      a["fuzz"] = "host lib zph zphdupe testsupport fuzz"
      a["man"] = "testsupport"
      return " " a[folder] (test ? " testsupport" : "") " "
    }
    FNR == 1 {
      folder = FILENAME; sub(/\/.*/, "", folder)
      test = FILENAME ~ /(_test\.cpp|_test_fixture\.h|_bench\.cpp)$/ || folder ~ /^(testsupport|fuzz|man)$/
      ok = allowed(folder, test)
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      name = $0; sub(/^[^"]*"/, "", name); sub(/".*/, "", name)
      root = name; sub(/\/.*/, "", root)
      if (name ~ /(^|\/)\.\.?\//) {
        print FILENAME ":" FNR ": \"" name "\" climbs out of its folder: name it from its layer'"'"'s root (\"lib/config.h\")"
        bad = 1
      } else if (index(ok, " " root " ") == 0) {
        shown = ok; gsub(/ /, "/ ", shown); sub(/^\/ /, "", shown); sub(/ $/, "", shown)
        gsub(/suite_version\.h\//, "suite_version.h", shown)
        print FILENAME ":" FNR ": \"" name "\" goes up a layer or across: " folder "/ includes " shown " only"
        bad = 1
      }
    }
    /^[ \t]*#[ \t]*include[ \t]*</ && folder != "host" && !test {
      name = $0; sub(/^[^<]*</, "", name); sub(/>.*/, "", name)
      if (name ~ /\.h$/ || name == "csignal") {
        print FILENAME ":" FNR ": <" name "> outside host/: what the system offers is reached through host/"
        bad = 1
      }
    }
    END { exit bad }
  ' "${files[@]}" || status=1
  local graph
  for f in "${folders[@]}"; do
    if ! graph=$(scripts/include_graph.sh "$f" 2>&1); then
      echo "$f/: a loop among the includes of these units (scripts/include_graph.sh $f lists them):"
      sed -n '/^loops/,$p' <<<"$graph" | tail -n +2
      status=1
    fi
  done
}

# The naming rule through clang-tidy.
check_names() {
  scripts/setup.sh clang-tidy
  . scripts/cmake_settings.sh
  cmake -S . -B build "${zph_cmake_options[@]}" >/dev/null
  local files=()
  mapfile -t files < <(sed -n 's|^ *"file": "\(.*/layers/.*\)",\{0,1\}$|\1|p' build/compile_commands.json)
  [ ${#files[@]} -gt 0 ] || { echo "check_rules: no file of the suite in build/compile_commands.json"; exit 1; }
  # A header with a .cpp of its own is checked through it; one alone by itself.
  for f in "${folders[@]}"; do
    for header in "$f"/*.h; do
      case "$header" in *_test_fixture.h) continue ;; esac
      [ -e "${header%.h}.cpp" ] || files+=("$PWD/build/layers/$f/$header")
    done
  done
  local out err
  out=$(mktemp)
  err=$(mktemp)
  local tidy=0
  printf '%s\n' "${files[@]}" |
    xargs -P "$(nproc)" -n 4 clang-tidy -p build --quiet --extra-arg=-Wno-unknown-warning-option \
      >"$out" 2>"$err" || tidy=1
  # Each finding once (a header is seen by every file that includes it),
  # under its name in the source tree.
  local found
  found=$(grep -E ': (error|warning):' "$out" | sed "s|^$PWD/||; s|^build/layers/[^/]*/||" | sort -u || true)
  if [ -n "$found" ]; then
    echo "$found"
    status=1
  elif [ $tidy -ne 0 ]; then
    cat "$err"
    status=1
  fi
  rm -f "$out" "$err"
}

check_includes
[ "${1:-}" = --includes ] || check_names
[ $status -eq 0 ] && echo "check_rules: the house rules hold"
exit $status
