#!/usr/bin/env bash
# One whole editing run of the real binary under valgrind, in a real terminal (tmux), keys
# scripted: typing, moving through the fields, a validation error box, the drop-file list, a
# resize, then "Save & Exit". Fails on any invalid access or leak (valgrind's exit code), or
# when the run does not save what was typed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$root/build-rel}")

"$root/scripts/deps.sh" @valgrind @build @tests
cmake -S "$root" -B "$dir" -G Ninja >/dev/null
cmake --build "$dir" --target teshcfg >/dev/null
work=$(mktemp -d)
socket=$work/tmux-socket # in the folder removed at the end: tmux leaves its socket
cleanup() { tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
# No file yet: the editor creates it empty and shows the defaults.

tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 \
  "cd '$work' && valgrind --leak-check=full --error-exitcode=1 --log-file='$work/valgrind.log' \
   '$dir/teshcfg' DOOR.CFG; echo \$? >'$work/status'; sleep 600"

screen() { tmux -S "$socket" capture-pane -p; }
# One key at a time, with time for the (slow) program under valgrind to take each.
keys() {
  for key in "$@"; do
    tmux -S "$socket" send-keys "$key"
    sleep 0.4
  done
}
# Waits (up to 60 s: valgrind is slow to start) until the screen shows $1.
wait_for() {
  for _ in $(seq 600); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "valgrind run: \"$1\" never showed; the screen:" >&2
  screen >&2
  exit 1
}

wait_for "Tesh Door Config"
keys 'Valgrind BBS'                      # replaces the selected BBS name
keys Enter Enter Enter Enter Enter Enter Enter # on to "Maximum time"
keys C-y Tab                             # empty it and try to leave: the error box
wait_for "Value not in the range 2 to 65535"
keys Enter
keys 45 BTab BTab BTab                   # a valid time, back to "Dropfile Type"
keys Down                                # the drop-file list
wait_for "CALLINFO.BBS"
keys Down Down Enter
tmux -S "$socket" resize-window -x 30 -y 8
sleep 0.7
tmux -S "$socket" resize-window -x 80 -y 25
sleep 0.7
keys M-s                                 # Save & Exit

for _ in $(seq 600); do [ -s "$work/status" ] && break; sleep 0.1; done
status=$(cat "$work/status" 2>/dev/null || echo none)
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost' "$work/valgrind.log" |
  sed 's/^==[0-9]*== */valgrind: /'
if [ "$status" != 0 ]; then
  echo "valgrind run: exit status $status" >&2
  cat "$work/valgrind.log" >&2
  exit 1
fi
head -c 35 "$work/DOOR.CFG" | grep -q '^Valgrind BBS  ' || { echo "valgrind run: not saved" >&2; exit 1; }
grep -q '^45  ' "$work/DOOR.CFG" || { echo "valgrind run: the time was not saved" >&2; exit 1; }
echo "valgrind run: clean, saved"
