#!/usr/bin/env bash
# Builds teshcfg with its benchmarks and prints the performance report: the terminal benchmark
# beside `dialog --form` in the same run, the micro-benchmarks, and loading a file whose first
# line is one gigabyte long beside `wc -l` on the same file.
#   RUNS=11 ./scripts/bench.sh [BUILD_DIR]
# Exits 2 when a budget of the terminal benchmark is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-bench}
runs=${RUNS:-11}
"$root/scripts/deps.sh" dialog strace libbenchmark-dev
# The same build type as ./run.sh builds, so that the figures are those of the editor a user runs.
"$root/scripts/build.sh" "$dir" -DTESHCFG_BENCH=ON -DTESHCFG_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

status=0
echo "== Terminal benchmark"
"$dir/bench/term_bench" --teshcfg "$dir/teshcfg" --fixture "$root/bench/fixtures/DOOR.CFG" \
    --runs "$runs" || status=$?

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo
# Medians of five repetitions; the machine may be busy with other work.
micro() {
    TESHCFG_BENCH_DIR=$1 "$dir/bench/micro_bench" --benchmark_min_time=0.2 \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "${@:2}" 2>/dev/null |
        awk '/^Benchmark|^-/ || /_median/ { sub(/_median/, "       "); print }'
}
echo "== Micro-benchmarks (medians of 5; files on the disk, in $(dirname "$work"))"
micro "$work"
if [ -d /dev/shm ]; then
    echo
    echo "== The file benchmarks on tmpfs (/dev/shm): the program's own cost, without the disk"
    micro /dev/shm --benchmark_filter='DoorConfig|Flush'
fi

echo
echo "== A first line of 1 GiB: loading it beside wc -l (median of 5; wall ms, peak KiB)"
big=$work/BIG.CFG
head -c 1073741824 /dev/zero | tr '\0' 'x' >"$big"
printf '\r\n' >>"$big"
tail -n +2 "$root/bench/fixtures/DOOR.CFG" >>"$big"
cat "$big" >/dev/null # into the page cache, for both
median() { sort -n | awk '{ a[NR] = $0 } END { print a[int((NR + 1) / 2)] }'; }
measure() { # prints "ms KiB", the medians of five runs of the command
    local times=() rss=()
    for _ in 1 2 3 4 5; do
        read -r ms kib < <("$dir/bench/run_stat" "$@" 2>&1 >/dev/null | tail -n 1)
        times+=("$ms")
        rss+=("$kib")
    done
    echo "$(printf '%s\n' "${times[@]}" | median) $(printf '%s\n' "${rss[@]}" | median)"
}
read -r wc_ms wc_kib < <(measure wc -l "$big")
read -r load_ms load_kib < <(measure "$dir/bench/load_file" "$big")
read -r small_ms small_kib < <(measure "$dir/bench/load_file" "$root/bench/fixtures/DOOR.CFG")
awk -v wm="$wc_ms" -v wk="$wc_kib" -v lm="$load_ms" -v lk="$load_kib" -v sm="$small_ms" \
    -v sk="$small_kib" 'BEGIN {
    printf "%-40s %10s %10s\n", "", "ms", "peak KiB"
    printf "%-40s %10.1f %10d\n", "wc -l", wm, wk
    printf "%-40s %10.1f %10d\n", "load_file (LoadDoorConfig)", lm, lk
    printf "%-40s %10.1f %10d\n", "load_file on the typical file", sm, sk
    ratio = lm / wm; extra = lk - sk
    printf "time / wc -l: %.2f (budget < 2): %s\n", ratio, ratio < 2 ? "met" : "NOT met"
    printf "extra memory over the typical file: %d KiB (budget < 1024): %s\n", extra,
        extra < 1024 ? "met" : "NOT met"
}'
exit "$status"
