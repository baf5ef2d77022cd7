#!/usr/bin/env bash
# Builds teshcfg with its benchmarks and prints the performance report: the terminal benchmark
# (teshcfg with 256 colours, RGB and 16 colours, each step's bytes side by side) beside
# `dialog --form` in the same run, the micro-benchmarks, and loading a file whose first line is
# one gigabyte long beside `wc -l` on the same file.
#   RUNS=11 ./scripts/bench.sh [BUILD_DIR]
# Exits 2 when a budget is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-bench}
runs=${RUNS:-11}
"$root/scripts/deps.sh" dialog strace libbenchmark-dev libvterm-dev
# The same build type as ./run.sh builds, so that the figures are those of the editor a user runs.
"$root/scripts/build.sh" "$dir" -DTESHCFG_BENCH=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

status=0
echo "teshcfg $(git -C "$root" describe --always --dirty 2>/dev/null || echo '?'), $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== Terminal benchmark"
"$dir/bench/term_bench" --teshcfg "$dir/teshcfg" --fixture "$root/bench/fixtures/DOOR.CFG" \
    --runs "$runs" || status=2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each micro-benchmark repeated five times: prints "name median min" in microseconds.
micro() {
    TESHCFG_BENCH_DIR=$1 "$dir/bench/micro_bench" --benchmark_min_time=0.2 \
        --benchmark_repetitions=5 --benchmark_format=csv "${@:2}" 2>/dev/null |
        awk -F, 'NR > 1 && $1 !~ /_(mean|median|stddev|cv)"$/ {
            gsub(/"/, "", $1); t[$1] = t[$1] " " $3 / 1000; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
        END { for (i = 1; i <= n; ++i) {
            k = split(substr(t[order[i]], 2), v, " "); for (a = 1; a <= k; ++a) for (b = a + 1; b <= k; ++b)
                if (v[b] < v[a]) { x = v[a]; v[a] = v[b]; v[b] = x }
            printf "%-36s %12.2f %12.2f\n", order[i], v[int((k + 1) / 2)], v[1] } }'
}
echo
echo "== Micro-benchmarks, five repetitions each (microseconds)"
printf '%-36s %12s %12s\n' "files on the disk ($(dirname "$work"))" median min
micro "$work" | tee "$work/disk.txt"
if [ -d /dev/shm ]; then
    printf '%-36s %12s %12s\n' "files on tmpfs (/dev/shm)" median min
    micro /dev/shm --benchmark_filter='DoorConfig|Flush' | tee "$work/tmpfs.txt"
fi

echo
echo "== A first line of 1 GiB: loading it beside wc -l (median of 5 runs)"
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
printf '%-36s %12s %12s\n' "" "wall ms" "peak KiB"
printf '%-36s %12s %12s\n' "wc -l" "$wc_ms" "$wc_kib" "LoadDoorConfig (bench/load_file)" \
    "$load_ms" "$load_kib" "LoadDoorConfig on the typical file" "$small_ms" "$small_kib"
rm -f "$big"

echo
echo "== Budgets of the file layer"
field() { awk -v n="$1" '$1 == n { print $2 }' "$2"; }
summary=$(awk -v load="$(field BM_LoadDoorConfig "$work/disk.txt")" \
    -v save="$(field BM_SaveDoorConfig "$work/disk.txt")" \
    -v tload="$(field BM_LoadDoorConfig "$work/tmpfs.txt" 2>/dev/null)" \
    -v tsave="$(field BM_SaveDoorConfig "$work/tmpfs.txt" 2>/dev/null)" \
    -v wm="$wc_ms" -v lm="$load_ms" -v lk="$load_kib" -v sk="$small_kib" 'BEGIN {
    row("load of the typical file (disk)", load " us", "< 20 us", load < 20)
    row("save of the typical file (disk, flushed)", save " us", "< 20 us", save < 20)
    if (tload != "") row("load of the typical file (tmpfs)", tload " us", "< 20 us", tload < 20)
    if (tsave != "") row("save of the typical file (tmpfs)", tsave " us", "< 20 us", tsave < 20)
    row("1 GiB first line: time / wc -l", sprintf("%.2f", lm / wm), "< 2", lm / wm < 2)
    row("1 GiB first line: extra memory", lk - sk " KiB", "< 1024 KiB", lk - sk < 1024)
}
function row(figure, measured, budget, met) {
    printf "%-44s %-14s %-12s %s\n", figure, measured, budget, met ? "yes" : "NO"
}')
printf '%-44s %-14s %-12s %s\n' figure measured budget met
echo "$summary"
if grep -q ' NO$' <<<"$summary"; then status=2; fi

# --set over all the files of one folder of 100, 1,000 and 10,000 files: the cost per file must
# not grow with the folder (each folder is listed once per run, not once per save). On the disk,
# and on tmpfs, where no flush waits for a disk and the listing's cost shows.
echo
echo "== --set over all the files of one folder (seconds per file, median of 3 runs)"
per_file() { # prints the median seconds per file of --set over N files of a folder in PLACE
    local n=$1 folder data times=()
    folder=$(mktemp -d -p "$2")
    IFS= read -r -d '' data <"$root/bench/fixtures/DOOR.CFG" || true
    for ((i = 1; i <= n; ++i)); do printf '%s' "$data" >"$folder/NODE$i.CFG"; done
    for value in 71 72 73; do # another value each run, so that every file is saved
        read -r ms _ < <(cd "$folder" && "$dir/bench/run_stat" "$dir/teshcfg" \
            --set "MaxMinutes=$value" NODE*.CFG 2>&1 >/dev/null | tail -n 1)
        times+=("$ms")
    done
    rm -rf "$folder"
    printf '%s\n' "${times[@]}" | median | awk -v n="$n" '{ printf "%.6f\n", $1 / 1000 / n }'
}
places=("$work")
if [ -d /dev/shm ]; then places+=(/dev/shm); fi
kinds=()
printf '%-36s %12s %12s %12s\n' "files in the folder" 100 1000 10000
for place in "${places[@]}"; do
    declare -A cost=()
    for n in 100 1000 10000; do cost[$n]=$(per_file "$n" "$place"); done
    kinds+=("$(df --output=fstype "$place" | tail -n 1)")
    printf '%-36s %12s %12s %12s\n' "${kinds[-1]} ($place)" \
        "${cost[100]}" "${cost[1000]}" "${cost[10000]}"
    ratios+=("$(awk -v a="${cost[10000]}" -v b="${cost[100]}" 'BEGIN { printf "%.2f", a / b }')")
done
printf '%-44s %-14s %-12s %s\n' figure measured budget met
for i in "${!places[@]}"; do
    met=$(awk -v r="${ratios[$i]}" 'BEGIN { print r < 2 ? "yes" : "NO" }')
    printf '%-44s %-14s %-12s %s\n' "per file, 10,000 / 100 files (${kinds[$i]})" \
        "${ratios[$i]}" "< 2" "$met"
    if [ "$met" = NO ]; then status=2; fi
done
exit "$status"
