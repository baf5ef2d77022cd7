#!/usr/bin/env bash
# The README's way in, as a new user meets it on a machine without GoogleTest: a fresh clone,
# `./run.sh` (it builds the editor and opens it; on no terminal the editor exits 1 at once),
# then `cmake --install build --prefix DIR`, whose files are listed and checked. The clone holds
# the working tree's files as a commit of them would. GoogleTest is hidden in a mount namespace
# of the test's own (as root, or as a user where user namespaces are allowed), and the package
# tools report it and jq missing, so that run.sh would fail if it asked for them; there a
# configure with the tests switched on must stop and name the packages, which shows the hiding
# works.
#   tests/install/fresh_clone_test.sh
set -euo pipefail

fail() {
  echo "fresh clone: $*" >&2
  exit 1
}

if [ "${1:-}" != --hidden ]; then
  root=$(cd "$(dirname "$0")/../.." && pwd)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # The working tree as git would commit it (tracked and new files, not the ignored ones),
  # through an index of the test's own: the user's index is left as it is.
  index=$work/index
  GIT_INDEX_FILE=$index git -C "$root" add --all || fail "$root is no git work tree"
  tree=$(GIT_INDEX_FILE=$index git -C "$root" write-tree)
  mkdir "$work/clone"
  git -C "$root" archive "$tree" | tar -x -C "$work/clone"
  if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare --mount --propagation private)
  else
    namespace=(unshare --map-root-user --mount --propagation private)
  fi
  "${namespace[@]}" true || fail "no mount namespace of its own (${namespace[*]}): run it as root"
  "${namespace[@]}" "$0" --hidden "$work"
  echo "fresh clone: ./run.sh and cmake --install work without GoogleTest"
  exit 0
fi

work=$2
clone=$work/clone

# GoogleTest's folders (headers, CMake files, sources) emptied, its other files (libraries,
# pkg-config files) replaced by /dev/null.
mkdir "$work/empty"
dpkg -L libgtest-dev libgmock-dev googletest 2>/dev/null |
  grep -Ei '/[^/]*(gtest|gmock|googletest)[^/]*$' |
  while read -r path; do
    if [ -d "$path" ]; then
      mount --bind "$work/empty" "$path"
    elif [ -f "$path" ]; then
      mount --bind /dev/null "$path"
    fi
  done
# The package tools as on such a machine: the test packages not installed, and apt-get noting
# what it is asked for instead of installing it.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
for last; do :; done
case $last in libgtest-dev | libgmock-dev | googletest | jq) exit 1 ;; esac
exec /usr/bin/dpkg-query "$@"
EOF
cat >"$work/bin/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$*" >>'$work/apt-get.log'
[ "\$1" = update ]
EOF
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"
export PATH=$work/bin:$PATH

# The Quick start's first command. No terminal: the editor says so and exits 1, creating nothing.
status=0
(cd "$clone" && ./run.sh </dev/null >"$work/run.out" 2>"$work/run.err") || status=$?
if [ -s "$work/apt-get.log" ]; then
  cat "$work/apt-get.log" >&2
  fail "./run.sh asked for packages the editor does not need"
fi
if [ "$status" -ne 1 ] || ! [ -x "$clone/build/teshcfg" ]; then
  tail -n 30 "$work/run.err" >&2
  built=$(test -x "$clone/build/teshcfg" || echo "not ")
  fail "./run.sh exited with $status, the binary ${built}built"
fi
grep -q '^teshcfg: DOOR.CFG: not connected to a terminal$' "$work/run.err" ||
  { tail -n 5 "$work/run.err" >&2; fail "./run.sh did not end in the editor"; }
[ ! -e "$clone/DOOR.CFG" ] || fail "the editor created DOOR.CFG without a terminal"

# The README's install line, into a prefix of the test's own.
prefix=$work/prefix
(cd "$clone" && cmake --install build --prefix "$prefix" >"$work/install.out" 2>&1) ||
  { cat "$work/install.out" >&2; fail "cmake --install build failed after ./run.sh"; }
installed=$(cd "$prefix" && find . ! -type d | LC_ALL=C sort)
expected='./bin/teshcfg
./share/ansible/plugins/modules/teshcfg.py
./share/bash-completion/completions/teshcfg
./share/doc/teshcfg/README.md.gz
./share/doc/teshcfg/changelog.gz
./share/doc/teshcfg/copyright
./share/doc/teshcfg/guarantees.md.gz
./share/fish/vendor_completions.d/teshcfg.fish
./share/man/man1/teshcfg.1.gz
./share/zsh/vendor-completions/_teshcfg'
[ "$installed" = "$expected" ] ||
  fail "installed:"$'\n'"$installed"$'\n'"expected:"$'\n'"$expected"
[ "$("$prefix/bin/teshcfg" --version)" = "teshcfg $(sed -n '1s/^teshcfg (\([^)]*\)).*/\1/p' \
  "$clone/packaging/changelog")" ] || fail "the installed binary's --version is not the changelog's"
gzip -dc "$prefix/share/man/man1/teshcfg.1.gz" | cmp -s - "$clone/teshcfg.1" ||
  fail "the installed manual page is not teshcfg.1"
gzip -dc "$prefix/share/doc/teshcfg/changelog.gz" | cmp -s - "$clone/packaging/changelog" ||
  fail "the installed changelog is not packaging/changelog"
for doc in README.md docs/guarantees.md; do
  gzip -dc "$prefix/share/doc/teshcfg/${doc#docs/}.gz" | cmp -s - "$clone/$doc" ||
    fail "the installed ${doc#docs/}.gz is not $doc"
done
for pair in bash-completion/completions/teshcfg:teshcfg zsh/vendor-completions/_teshcfg:_teshcfg \
  fish/vendor_completions.d/teshcfg.fish:teshcfg.fish; do
  cmp -s "$prefix/share/${pair%%:*}" "$clone/completion/${pair#*:}" ||
    fail "the installed ${pair%%:*} is not completion/${pair#*:}"
done
cmp -s "$prefix/share/ansible/plugins/modules/teshcfg.py" "$clone/ansible/library/teshcfg.py" ||
  fail "the installed Ansible module is not ansible/library/teshcfg.py"
grep -q '^License: Expat$' "$prefix/share/doc/teshcfg/copyright" ||
  fail "the installed copyright names no licence"

# A packager's configure with the tests on stops at once and says what to do: the hiding holds.
status=0
cmake -S "$clone" -B "$work/with-tests" -G Ninja >"$work/with-tests.out" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "configured with the tests although GoogleTest is hidden"
if ! grep -q 'libgtest-dev libgmock-dev' "$work/with-tests.out" ||
  ! grep -q -- '-DBUILD_TESTING=OFF' "$work/with-tests.out"; then
  cat "$work/with-tests.out" >&2
  fail "the failed configure does not name the packages"
fi
