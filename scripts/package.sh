#!/usr/bin/env bash
# Builds the Debian package as a distribution builds one, in the given build folder (default:
# build-package): the editor alone, with Debian's build flags (all hardening on), then the
# package from the install rules, checked by lintian: any error or warning fails; informational
# tags are shown.
#   ./scripts/package.sh [BUILD_DIR] [CMAKE_ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-package}
shift || true
"$root/scripts/deps.sh" @build @package
# dpkg-buildflags maps the source folder to "." in the debugging information.
flags=$(cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)
eval "$flags"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" "$@" >/dev/null
cmake --build "$dir"
rm -f "$dir"/teshcfg_*.deb # a package of an older version
(cd "$dir" && cpack -G DEB >/dev/null)
package=$(ls "$dir"/teshcfg_*.deb)
echo "package: $package"
# lintian leaves its ELF cache (mldbm-elf-*) in TMPDIR: a folder of the check's own, removed.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
TMPDIR=$scratch lintian --fail-on error,warning --display-info --pedantic "$package" \
  2> >(grep -v 'root privileges' >&2)
echo "lintian: no error, no warning"
