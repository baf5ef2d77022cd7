#!/usr/bin/env bash
# The Debian packages of every step, named in this one place, and their install. The arguments
# are package names and groups:
#   @build      configuring and building the editor (./run.sh)
#   @tests      the unit and end-to-end tests (scripts/build.sh with the tests)
#   @emulators  the X server, xdotool and the terminal emulators of the emulator tests
#   @tidy       clang-tidy's checks (scripts/tidy.sh) and shellcheck's (scripts/shellcheck.sh)
#   @clang      the second compiler
#   @package    the Debian package and its check (scripts/package.sh)
#   @fuzz       libFuzzer (scripts/fuzz.sh)
#   @valgrind   the valgrind run (scripts/valgrind.sh)
#   @all        every group: what ./test.sh needs
# A new package goes into its group here, and every script that names the group has it.
# Missing ones are installed with apt-get as root; otherwise the one line that installs all of
# them is printed, and it fails.
#   ./scripts/deps.sh [--list] GROUP|PACKAGE...   (--list: print the packages, one line)
set -euo pipefail
build=(g++ cmake ninja-build pkg-config libncurses-dev nlohmann-json3-dev)
tests=(libgtest-dev libgmock-dev libvterm-dev libseccomp-dev jq tmux bash-completion ncurses-term
  acl strace groff-base git zsh fish ansible-core openssh-server openssh-client mosh)
emulators=(xvfb xfonts-base xdotool xterm rxvt-unicode pterm stterm mlterm kitty xfce4-terminal
  konsole alacritty zutty libgl1-mesa-dri)
tidy=(clang-tidy shellcheck)
clang=(clang)
package=(dpkg-dev file lintian)
# libFuzzer comes with clang's runtime, here that of the default clang (scripts/fuzz.sh asks for
# that of the clang++ installed, where it is another).
fuzz=(clang libclang-rt-dev)
valgrind=(valgrind)

list=false
wanted=()
for pkg in "$@"; do
  case $pkg in
    --list) list=true ;;
    @build) wanted+=("${build[@]}") ;;
    @tests) wanted+=("${tests[@]}") ;;
    @emulators) wanted+=("${emulators[@]}") ;;
    @tidy) wanted+=("${tidy[@]}") ;;
    @clang) wanted+=("${clang[@]}") ;;
    @package) wanted+=("${package[@]}") ;;
    @fuzz) wanted+=("${fuzz[@]}") ;;
    @valgrind) wanted+=("${valgrind[@]}") ;;
    @all)
      wanted+=("${build[@]}" "${tests[@]}" "${emulators[@]}" "${tidy[@]}" "${clang[@]}"
        "${package[@]}" "${fuzz[@]}" "${valgrind[@]}")
      ;;
    @*) echo "deps.sh: no group $pkg" >&2; exit 2 ;;
    *) wanted+=("$pkg") ;;
  esac
done
# Each once, in the order first named.
unique=()
for pkg in "${wanted[@]}"; do
  case " ${unique[*]} " in *" $pkg "*) ;; *) unique+=("$pkg") ;; esac
done
if $list; then
  echo "${unique[*]}"
  exit 0
fi
missing=()
for pkg in "${unique[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >&2
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
