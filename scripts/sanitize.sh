#!/usr/bin/env bash
# Builds the whole project and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan) and runs every test there; any sanitizer report fails the test that caused it.
#   ./scripts/sanitize.sh [BUILD_DIR] [CMAKE_ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-asan}
shift || true

"$root/scripts/deps.sh" @build @tests @emulators
# Optimized less than the other builds and with line tables only (the sanitizers' reports still
# name each frame's file and line): this build is the longest step of ./test.sh, and compiles
# in less than half the time so.
"$root/scripts/build.sh" "$dir" -DTESHCFG_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "$@"
# Leaks are errors too; a report names the test that made it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$dir"
ctest --output-on-failure -j "$(nproc)"
