#!/usr/bin/env bash
# Installs what the build and the tests need beyond the machine image
# (Debian packages), only where something is missing. With --programs first,
# only what building the four programs needs (the sample command's set-up).
# Pass extra package names to install those too (the benchmarks use
# fortune-mod and hyperfine). The mail programs (mutt, neomutt, multimail
# with zip and unzip, slrn, tin) are for the tests that run zph inside them;
# make and libncurses-dev build GoldED+ from the peers' source for the test
# that runs zph_cfg's Golded hook in it; x11-apps gives xwd, which takes the
# screenshots of the colour test in xterm.
set -euo pipefail
programs=(cmake g++ ninja-build)
tests=(pkgconf libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev tmux xvfb xdotool xterm rxvt-unicode
       stterm screen ncurses-term mutt neomutt multimail zip unzip slrn tin make libncurses-dev x11-apps)
if [ "${1:-}" = --programs ]; then
  shift
  want=("${programs[@]}" "$@")
else
  want=("${programs[@]}" "${tests[@]}" "$@")
fi
missing=()
for p in "${want[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
