#!/usr/bin/env bash
# Configures and builds the project in the given build folder (default: build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
"$root/scripts/deps.sh" g++ cmake ninja-build pkg-config libncurses-dev nlohmann-json3-dev libgtest-dev libgmock-dev jq
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir"
