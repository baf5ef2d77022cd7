#!/usr/bin/env bash
# Builds the editor alone, its progress on standard error, and edits the file given (default:
# DOOR.CFG in the current folder, which git ignores in the clone).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
TARGETS=teshcfg "$root/scripts/build.sh" "$root/build" >&2
exec "$root/build/teshcfg" "${1:-DOOR.CFG}"
