#!/usr/bin/env bash
# Builds teshcfg and runs every test, compiler warnings as errors: the unit and end-to-end
# tests, those in real terminal emulators under Xvfb among them (label emulator); the house's
# naming rules over src/ (clang-tidy); a fresh
# clone's ./run.sh and install on a machine without GoogleTest; the editor and the unit tests
# again with clang++; the Debian package, checked by lintian; the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer; every fuzz target for a fixed time; and one
# editing run under valgrind.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
werror=-DTESHCFG_WERROR=ON
"$root/scripts/deps.sh" tmux bash-completion zsh fish ansible-core openssh-server openssh-client mosh \
    clang clang-tidy lintian @emulators
"$root/scripts/build.sh" "$root/build" "$werror"
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)")
"$root/scripts/tidy.sh" "$root/build"
"$root/tests/install/fresh_clone_test.sh"
# The second compiler, in the build type the others leave out: the editor and the unit tests.
TARGETS=unit_tests "$root/scripts/build.sh" "$root/build-clang" "$werror" \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build-clang" && ctest --output-on-failure -j "$(nproc)" -L unit)
"$root/scripts/package.sh" "$root/build-package" "$werror"
"$root/scripts/sanitize.sh" "$root/build-asan" "$werror"
"$root/scripts/fuzz.sh" "$werror"
"$root/scripts/valgrind.sh" "$root/build"
