#!/usr/bin/env bash
# Builds the editor alone, its progress on standard error, and runs it with every argument given
# (none: DOOR.CFG in the current folder, which git ignores in the clone). A new build folder is
# configured without the tests, so that only the editor's packages are needed; one that
# ./test.sh configured keeps its tests.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
testing=$(sed -n 's/^BUILD_TESTING:BOOL=//p' "$root/build/CMakeCache.txt" 2>/dev/null || true)
TARGETS=teshcfg "$root/scripts/build.sh" "$root/build" "-DBUILD_TESTING=${testing:-OFF}" >&2
exec "$root/build/teshcfg" "${@:-DOOR.CFG}"
