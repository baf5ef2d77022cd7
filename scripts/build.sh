#!/usr/bin/env bash
# Configures and builds the project in the given build folder (default: build), with the
# CMake options given after it; TARGETS names the targets to build (default: all).
#   TARGETS=teshcfg ./scripts/build.sh [BUILD_DIR] [CMAKE_ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
"$root/scripts/deps.sh" @build libgtest-dev libgmock-dev jq ncurses-term
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
# shellcheck disable=SC2086
cmake --build "$dir" ${TARGETS:+--target $TARGETS}
