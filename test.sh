#!/usr/bin/env bash
# Builds teshcfg and runs every test, compiler warnings as errors: the unit and end-to-end
# tests, those in real terminal emulators under Xvfb among them (label emulator); clang-tidy's
# checks over src/; shellcheck over the shell scripts and the bash completion; a fresh clone's ./run.sh and install on a machine without GoogleTest; the
# editor and the unit tests again with clang++; the Debian package, checked by lintian; the
# whole suite under AddressSanitizer and UndefinedBehaviorSanitizer; every fuzz target for a
# fixed time; and one editing run under valgrind (docs/testing.md). Every package any step
# needs is checked first, so that a missing one is named before anything is built. Each step
# says when it starts and how many seconds it took; the first that fails ends the run.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
werror=-DTESHCFG_WERROR=ON
jobs=$(nproc)

"$root/scripts/deps.sh" @all

summary=()
started=$SECONDS
# step NAME COMMAND...: runs COMMAND under a header, then says its time.
step() {
  local name=$1 start=$SECONDS
  shift
  printf '\n=== %s (step %d, %s)\n' "$name" $((${#summary[@]} + 1)) "$(date +%T)"
  if ! "$@"; then
    printf '=== %s FAILED after %d s\n' "$name" $((SECONDS - start)) >&2
    exit 1
  fi
  summary+=("$(printf '%6d s  %s' $((SECONDS - start)) "$name")")
  printf '=== %s: %d s\n' "$name" $((SECONDS - start))
}
in_folder() { (cd "$1" && shift && "$@"); }

printf './test.sh in %s: %s cores, as %s, LANG=%s\n' "$root" "$jobs" "$(id -un)" "${LANG:-(unset)}"
step "build" "$root/scripts/build.sh" "$root/build" "$werror"
step "unit and end-to-end tests" in_folder "$root/build" ctest --output-on-failure -j "$jobs"
step "clang-tidy" "$root/scripts/tidy.sh" "$root/build"
step "shellcheck" "$root/scripts/shellcheck.sh"
step "fresh clone" "$root/tests/install/fresh_clone_test.sh"
# The second compiler, in the build type the others leave out: the editor and the unit tests.
step "clang++ build" env TARGETS=unit_tests "$root/scripts/build.sh" "$root/build-clang" \
  "$werror" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
step "clang++ unit tests" in_folder "$root/build-clang" ctest --output-on-failure -j "$jobs" -L unit
step "Debian package" "$root/scripts/package.sh" "$root/build-package" "$werror"
step "sanitizers" "$root/scripts/sanitize.sh" "$root/build-asan" "$werror"
step "fuzzing" "$root/scripts/fuzz.sh" "$werror"
step "valgrind" "$root/scripts/valgrind.sh" "$root/build"

printf '\n=== every step passed, in %d s:\n' $((SECONDS - started))
printf '%s\n' "${summary[@]}"
