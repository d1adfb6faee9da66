# Sourced by the build scripts: what every configure of theirs shares.
#
# A new build folder gets Ninja (scripts/setup.sh installs it); one made
# before keeps the generator it was made with. So these scripts and a plain
# "cmake -S . -B build" (the usual generator) never fight over a folder.
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
# ZPH_WERROR=ON in the environment (CI sets it) makes warnings errors.
zph_cmake_options=()
[ -z "${ZPH_WERROR:-}" ] || zph_cmake_options+=("-DZPH_WERROR=$ZPH_WERROR")
