#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy (the house's naming rules, and the bugprone,
# static-analyser and performance checks) over every source file of src/, from the compile
# commands of the given build folder (default: build); any finding fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
"$root/scripts/deps.sh" @tidy
[ -f "$dir/compile_commands.json" ] || { echo "tidy: no $dir/compile_commands.json; build first" >&2; exit 1; }
out=$(run-clang-tidy -p "$dir" -quiet -j "$(nproc)" "$root/src/" 2>&1) || {
  printf "%s\n" "$out" | sed "s/\x1b\[[0-9;]*m//g" | grep -E "error:|warning:" -A2 >&2 || printf "%s\n" "$out" >&2
  echo "tidy: findings above" >&2
  exit 1
}
echo "tidy: clean"
