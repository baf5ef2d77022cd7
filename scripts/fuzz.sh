#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (build-fuzz) and runs each one for a fixed time
# on a copy of its seed corpus (fuzz/corpus/<name>/). Any crash, hang, sanitizer report or
# broken property fails the run; the input that caused it is kept in build-fuzz/findings/.
#   FUZZ_SECONDS   time per target (default 15)
#   FUZZ_TARGETS   names to run (default: every fuzz/*_fuzz.cpp)
#   ./scripts/fuzz.sh [CMAKE_ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-fuzz
seconds=${FUZZ_SECONDS:-15}

"$root/scripts/deps.sh" @build @fuzz
# libFuzzer comes with clang's runtime, packaged for each version of clang: that of the clang++
# installed.
clang_major=$(clang++ -dumpversion | cut -d. -f1)
"$root/scripts/deps.sh" "libclang-rt-$clang_major-dev"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTESHCFG_FUZZ=ON \
    -DBUILD_TESTING=OFF "$@" >/dev/null

targets=${FUZZ_TARGETS:-}
if [ -z "$targets" ]; then
  for source in "$root"/fuzz/*_fuzz.cpp; do
    source=${source##*/}
    targets+="${source%.cpp} "
  done
fi
# shellcheck disable=SC2086
cmake --build "$dir" --target $targets

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/findings"

# The targets run side by side: each gets its own fixed time, so the whole run takes about
# FUZZ_SECONDS on a machine with a core per target and stays bounded on a smaller one.
pids=()
for target in $targets; do
  corpus=$work/${target%_fuzz}
  mkdir -p "$corpus"
  seeds=$root/fuzz/corpus/${target%_fuzz}
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  (cd "$dir/findings" &&
   timeout $((seconds + 60)) "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 -artifact_prefix="$dir/findings/$target-" \
     "$corpus" >"$work/$target.log" 2>&1) &
  pids+=($!)
done

failed=0
i=0
for target in $targets; do
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  i=$((i + 1))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
  printf 'fuzz %-20s %s: %s runs in %s s\n' "$target" "$status" "${runs:-?}" "$seconds"
  if [ "$status" = FAILED ]; then
    grep -aE 'ERROR|FUZZ FAILURE|SUMMARY|runtime error|Test unit written' "$work/$target.log" | head -20 >&2
  fi
done
exit $failed
