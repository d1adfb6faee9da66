#!/usr/bin/env bash
# Checks what a user gets from the README's two commands and the plain build.
# First the two commands on a fresh machine, in a copy of the scripts and the
# sample with stand-ins for dpkg (every package missing), apt-get, sudo,
# cmake and ctest that note what they are asked: the sample command asks for
# cmake, g++ and ninja-build alone and builds the four programs alone; the
# test command asks for everything its tests use and builds everything.
# Then the plain build: configures build-plain/ as
# "cmake -S . -B build" does (the usual generator) with GoogleTest, Google
# Benchmark and libvterm hidden from CMake, as on a machine without them;
# builds; configures once more as the scripts do (which must take that
# folder as it is); installs into a temporary prefix and checks that the four
# programs and their manual pages are there (the pages without a warning from
# groff or man), that the installed zph answers "zph /?" from another
# folder with the project version, and that the starter taglines are there
# and "zph --print" draws from them in a fresh home, making nothing; then
# makes the Debian package with cpack and checks what it holds, and that
# lintian finds no error and no warning in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh groff-base man-db dpkg-dev lintian >/dev/null
source=$PWD
build=$source/build-plain
programs=(zph zph_cfg zphdupe zphfix)
version=$(sed -n 's/^project(zph_suite VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "check_install: no project version in CMakeLists.txt"; exit 1; }

fail() {
  echo "check_install: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh=$work/fresh
mkdir -p "$fresh/bin" "$fresh/tree"
cp -r scripts sample taglines "$fresh/tree/"
log=$fresh/asked
stand_in() {
  printf '#!/bin/sh\n%s\n' "$2" >"$fresh/bin/$1"
  chmod +x "$fresh/bin/$1"
}
stand_in dpkg 'exit 1'
stand_in sudo 'exec "$@"'
stand_in apt-get 'echo "apt-get $*" >>"$ZPH_ASKED"'
stand_in ctest 'echo "ctest $*" >>"$ZPH_ASKED"'
# A build leaves a zph that says how it was started.
stand_in cmake 'echo "cmake $*" >>"$ZPH_ASKED"
case "$*" in *--build*) mkdir -p build/bin && printf "#!/bin/sh\necho zph \"\$@\"\n" >build/bin/zph &&
  chmod +x build/bin/zph ;; esac'
fresh_run() {
  : >"$log"
  (cd "$fresh/tree" && rm -rf build && env -u CMAKE_GENERATOR PATH="$fresh/bin:$PATH" ZPH_ASKED="$log" "$@")
}
said=$(fresh_run scripts/run_sample.sh R | tail -n 1)
[ "$said" = "zph R" ] || fail "the sample command did not run the zph it built: $said"
grep -qx "apt-get install -y -qq cmake g++ ninja-build" "$log" ||
  fail "the sample command asked for other packages: $(grep install "$log")"
grep -qx "cmake --build build --target zph zph_cfg zphdupe zphfix" "$log" ||
  fail "the sample command built more than the programs: $(grep -- --build "$log")"
fresh_run scripts/run_tests.sh >/dev/null
for package in cmake libgtest-dev libvterm-dev tmux xvfb xterm libncurses-dev; do
  grep -q "apt-get install .* $package\( \|$\)" "$log" || fail "the test command did not ask for $package"
done
grep -qx "cmake --build build" "$log" || fail "the test command did not build everything: $(grep -- --build "$log")"

options=()
[ -z "${ZPH_WERROR:-}" ] || options+=("-DZPH_WERROR=$ZPH_WERROR")
env -u CMAKE_GENERATOR cmake -S . -B "$build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON \
  "${options[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
[ ! -e "$build/tests" ] || fail "tests were built without GoogleTest"
# The scripts' settings (Ninja for a new folder) take a folder of the plain
# command as it is.
(. scripts/cmake_settings.sh && cmake -S . -B "$build" >/dev/null) ||
  fail "the scripts' configure does not take the plain command's folder"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for p in "${programs[@]}"; do
  [ -x "$prefix/bin/$p" ] || fail "$prefix/bin/$p is not there"
  page=$prefix/share/man/man1/$p.1.gz
  [ -f "$page" ] || fail "$page is not there"
  warnings=$(zcat "$page" | groff -ww -z -man 2>&1)
  [ -z "$warnings" ] || fail "groff warns about $p.1: $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $p.1: $warnings"
  zcat "$page" | grep -q "^\.TH .*\"zph $version\"" || fail "$p.1 does not name version $version"
done
zcat "$prefix/share/doc/zph/changelog.gz" | head -1 | grep -q "^zph ($version) " ||
  fail "packaging/changelog does not begin with version $version"

# The installed zph, run from a folder that holds only a configuration.
mkdir "$work/elsewhere"
cp sample/ZPH.CFG "$work/elsewhere/"
code=0
(cd "$work/elsewhere" && "$prefix/bin/zph" /? </dev/null >"$work/help" 2>&1) || code=$?
[ "$code" -eq 2 ] || fail "the installed zph /? ended with $code, not 2: $(cat "$work/help")"
[ "$(head -1 "$work/help")" = "ZPH V$version" ] || fail "zph /? begins \"$(head -1 "$work/help")\""

# The starter taglines, and the installed zph drawing from them in a fresh
# home folder, where it makes nothing.
starter=(taglines/*)
for f in "${starter[@]}"; do
  cmp -s "$f" "$prefix/share/zph/taglines/${f#taglines/}" || fail "$prefix/share/zph/taglines lacks ${f#taglines/}"
done
mkdir "$work/home"
said=$(cd "$work/home" && env -u ZPH_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$work/home" \
  "$prefix/bin/zph" --print) || fail "the installed zph --print failed in a fresh home"
tr -d '\r' <<<"$(cat "${starter[@]}")" | grep -qxF -- "${said#... }" || fail "zph --print said \"$said\""
[ -z "$(ls -A "$work/home")" ] || fail "zph --print made files in a fresh home: $(ls -A "$work/home")"

# The Debian package holds the same.
rm -f "$build"/zph_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zph_*.deb)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb is not version $version"
contents=$(dpkg-deb -c "$deb")
for p in "${programs[@]}"; do
  grep -q " \./usr/bin/$p$" <<<"$contents" || fail "$deb has no /usr/bin/$p"
  grep -q " \./usr/share/man/man1/$p\.1\.gz$" <<<"$contents" || fail "$deb has no manual page $p.1.gz"
done
for f in "${starter[@]}"; do
  grep -q " \./usr/share/zph/${f//./\\.}$" <<<"$contents" || fail "$deb has no /usr/share/zph/$f"
done
# (lintian says on standard error that it would rather not run as root.)
findings=$(lintian --fail-on error,warning "$deb" 2>&1) ||
  fail "lintian finds errors or warnings in $(basename "$deb"): $findings"
! grep -q "^[EW]: " <<<"$findings" || fail "lintian finds errors or warnings: $findings"
echo "check_install: the sample and test commands ask for what they need, the four programs, manual" \
  "pages and starter taglines install, zph /? and zph --print run, $(basename "$deb") holds them and" \
  "lintian finds nothing in it"
