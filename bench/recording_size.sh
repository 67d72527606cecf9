#!/usr/bin/env bash
# The size of a minute's recording: valtrane-sim plays each scenario of
# bench/recording/ with recording switched on (run --record), as a player's
# Valtrane.ini would, and the file's bytes are compared with the goal:
#   menu-minute   a minute with the menu open, the selection moved once a second   < 1 MB
#   drift-minute  a minute in a vehicle with drift on, Shift held 5 s of every 6  < 0.2 MB
# A minute is 60 s of the game's clock at 60 frames a second (the simulator's
# 16 ms frames). Each file is also replayed, which must find every call the same.
#   bench/recording_size.sh [VALTRANE_SIM]   (default: build/release's)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sim=${1:-$root/build/release/sim/cli/valtrane-sim}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
printf '%-14s %10s %10s %8s\n' scenario bytes goal frames
for entry in menu-minute:1000000 drift-minute:200000; do
  name=${entry%%:*} goal=${entry##*:}
  "$sim" run --record "$out/$name.vrec" "$root/bench/recording/$name.scn" >/dev/null
  bytes=$(stat -c %s "$out/$name.vrec")
  frames=$("$sim" replay "$out/$name.vrec" 2>&1 | sed -n 's/^valtrane-sim: replayed \([0-9]*\) frames.*/\1/p')
  printf '%-14s %10s %10s %8s\n' "$name" "$bytes" "$goal" "$frames"
  if ((bytes >= goal)); then
    echo "recording_size: $name is $bytes bytes, over its goal of $goal" >&2
    status=1
  fi
done
exit "$status"
