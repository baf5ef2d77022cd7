#!/usr/bin/env bash
# Builds teshcfg and edits the file given (default: DOOR.CFG in the current folder).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/build.sh" "$root/build" >&2
exec "$root/build/teshcfg" "${1:-DOOR.CFG}"
