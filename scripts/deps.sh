#!/usr/bin/env bash
# Installs the Debian packages named as arguments when any is missing; "@build" stands for the
# packages that configuring and building the editor need, the one list every script names, and
# "@emulators" for the X server, xdotool and the terminal emulators of the emulator tests.
# As root it runs apt-get; otherwise it prints the one line to run and fails.
set -euo pipefail
build=(g++ cmake ninja-build pkg-config libncurses-dev nlohmann-json3-dev)
emulators=(xvfb xfonts-base xdotool xterm rxvt-unicode pterm stterm mlterm kitty xfce4-terminal konsole
  alacritty zutty libgl1-mesa-dri)
wanted=()
for pkg in "$@"; do
  case $pkg in
    @build) wanted+=("${build[@]}") ;;
    @emulators) wanted+=("${emulators[@]}") ;;
    *) wanted+=("$pkg") ;;
  esac
done
missing=()
for pkg in "${wanted[@]}"; do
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
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
