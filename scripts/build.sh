#!/usr/bin/env bash
# Configures and builds the project in the given build folder (default: build), with the
# CMake options given after it; TARGETS names the targets to build (default: all). The tests
# are configured, and the packages they need installed, unless -DBUILD_TESTING=OFF is given.
#   TARGETS=teshcfg ./scripts/build.sh [BUILD_DIR] [CMAKE_ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
testing=ON
given=false
for arg in "$@"; do
  case $arg in -DBUILD_TESTING=* | -DBUILD_TESTING:BOOL=*) testing=${arg#*=} given=true ;; esac
done
# Said to CMake when not given, so that a folder configured without the tests (by ./run.sh)
# gets them.
$given || set -- "$@" -DBUILD_TESTING=ON
# The false values as CMake reads them; any other switches the tests on.
case ${testing^^} in
  '' | 0 | OFF | NO | FALSE | N | IGNORE | NOTFOUND | *-NOTFOUND) "$root/scripts/deps.sh" @build ;;
  *) "$root/scripts/deps.sh" @build @tests ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
# shellcheck disable=SC2086
cmake --build "$dir" ${TARGETS:+--target $TARGETS}
