#!/usr/bin/env bash
# Builds the whole project and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan) and runs every test there; any sanitizer report fails the test that caused it.
#   ./scripts/sanitize.sh [BUILD_DIR] [CMAKE_ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-asan}
shift || true

"$root/scripts/deps.sh" @build @tests @emulators
"$root/scripts/build.sh" "$dir" -DTESHCFG_SANITIZE=ON "$@"
# Leaks are errors too; a report names the test that made it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$dir"
ctest --output-on-failure -j "$(nproc)"
