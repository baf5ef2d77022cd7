#!/usr/bin/env bash
# Builds teshcfg and runs every test: the unit and end-to-end tests, then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, every fuzz target for a fixed time, and
# one editing run under valgrind.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh" tmux
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)")
"$root/scripts/sanitize.sh" "$root/build-asan"
"$root/scripts/fuzz.sh"
"$root/scripts/valgrind.sh" "$root/build"
