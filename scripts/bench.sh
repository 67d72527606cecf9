#!/usr/bin/env bash
# The frame-cost bench: builds the bench and valtrane-sim in the "release"
# preset's build (-O2; the "bench" build preset), checks that
# every baseline issues the plugin's native stream, counts instructions per
# frame with callgrind for the plugin and for its baseline, times both with
# Google Benchmark, measures the simulator's frames per second
# (scripts/sim_speed.py), prints the table and holds each steady state to its
# budget (scripts/bench_report.py; see README, "Performance").
#   scripts/bench.sh [--record] [FRAMES]   FRAMES counted per side (default 1000)
# --record keeps this run's counts as the recorded ones: bench/measured.txt,
# the table of docs/performance.md and bench/frame_budgets.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
record=()
if [[ ${1:-} == --record ]]; then
  record=(--record bench/measured.txt docs/performance.md)
  shift
fi
frames=${1:-1000}

cmake --preset release >/dev/null
cmake --build --preset bench >/dev/null
bench=build/release/bench/valtrane_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The simulator's own speed: frames per second of `valtrane-sim run` (the
# release preset's build) in three steady states, each played after its
# set-up: on foot; in a vehicle with drift and car god mode on and Shift held
# (its key repeats are events of the trace); the menu open. Each once with the
# trace as it is written by default (steady frames add no lines to it) and
# once with --natives (a line per native call), both to /dev/null. Frames per
# second of elapsed time and of CPU time (user + system, all threads), each
# the best of three runs: on a busy machine the CPU time is the steadier.
#   sim_frames_per_second SIM WORK_FOLDER
sim_frames_per_second() {
  local sim=$1 folder=$2/sim
  mkdir -p "$folder"
  printf 'frames %s\n' FRAMES >"$folder/on-foot.scn"
  cat >"$folder/vehicle.scn" <<'SCN'
in-vehicle
frames 1
tap F3
wait 200
hold NUMPAD5 100
wait 300
tap F3
wait 200
hold NUMPAD2 100
wait 200
hold NUMPAD2 100
wait 200
hold NUMPAD5 100
wait 300
expect vehicle invincible 1
press SHIFT
frames 1
expect vehicle grip reduced
frames FRAMES
SCN
  printf 'tap F3\nwait 200\nexpect menu open\nframes %s\n' FRAMES >"$folder/menu.scn"
  python3 scripts/sim_speed.py "$sim" "$folder"
}

"$bench" --verify 2>"$work/verify.txt" || { cat "$work/verify.txt" >&2; exit 1; }
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out.%p" \
  "$bench" --callgrind "$frames" >/dev/null 2>"$work/valgrind.txt" ||
  { cat "$work/valgrind.txt" >&2; exit 1; }
"$bench" --benchmark_format=json --benchmark_min_time=0.2 >"$work/gbench.json" 2>/dev/null
"$bench" --states >"$work/states.txt"
sim_frames_per_second build/release/sim/cli/valtrane-sim "$work"
# The table, then each steady state against its budget (bench/frame_budgets.txt):
# fails when a state's plugin instructions per frame exceed it.
python3 scripts/bench_report.py "$work" bench/frame_budgets.txt "${record[@]}"
