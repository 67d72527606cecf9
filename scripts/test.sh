#!/usr/bin/env bash
# Builds presets and runs their tests, then prints each stage's wall time and
# each fuzzer's rate.
#   scripts/test.sh              every preset: what CI runs
#   scripts/test.sh PRESET...    the named ones alone, in the order given
# Presets: format (the code's style, scripts/check-format.sh), dev, release
# (with the frame-cost bench), mingw, asan, fuzz (the asan build's libFuzzer
# targets, side by side), tsan.
set -euo pipefail
cd "$(dirname "$0")/.."

all_presets=(format dev release mingw asan fuzz tsan)
presets=("$@")
if ((${#presets[@]} == 0)); then presets=("${all_presets[@]}"); fi
for preset in "${presets[@]}"; do
  if [[ " ${all_presets[*]} " != *" $preset "* ]]; then
    echo "test.sh: no preset '$preset' (presets: ${all_presets[*]})" >&2
    exit 2
  fi
done

jobs=$(nproc)
stage_names=()
stage_seconds=()
total_start=$(date +%s%N)

# seconds_since START_NS: the wall time since then, in seconds with a tenth.
seconds_since() {
  local tenths=$((($(date +%s%N) - $1) / 100000000))
  printf '%d.%d' $((tenths / 10)) $((tenths % 10))
}

# stage NAME COMMAND...: runs the command, noting its wall time.
stage() {
  local name=$1
  shift
  echo "== $name"
  local start
  start=$(date +%s%N)
  "$@"
  stage_names+=("$name")
  stage_seconds+=("$(seconds_since "$start")")
}

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

fuzz_logs=()
print_summary() {
  local status=$?
  ((${#stage_names[@]})) || return "$status"
  echo
  printf '%-16s %9s\n' stage seconds
  local i
  for i in "${!stage_names[@]}"; do
    printf '%-16s %9s\n' "${stage_names[$i]}" "${stage_seconds[$i]}"
  done
  printf '%-16s %9s\n' total "$(seconds_since "$total_start")"
  local log
  for log in "${fuzz_logs[@]}"; do
    [[ -f $log ]] && grep -h '^fuzzer rate:' "$log" | sed 's/^fuzzer rate: //'
  done
  if ((status != 0)); then echo "test.sh: FAILED (status $status)"; fi
  return "$status"
}
trap print_summary EXIT

stage setup bash scripts/setup.sh

for preset in "${presets[@]}"; do
  case $preset in
    format)
      stage format bash scripts/check-format.sh
      ;;
    fuzz)
      # The fuzzers are targets of the asan build; run side by side, each for
      # its whole time (10 s, 60 s when CI=true).
      stage "fuzz build" build asan
      rm -f build/asan/tests/fuzz/*/run.log
      stage fuzz ctest --preset fuzz
      fuzz_logs+=(build/asan/tests/fuzz/*/run.log)
      ;;
    *)
      stage "$preset build" build "$preset"
      stage "$preset test" ctest --preset "$preset" -j "$jobs"
      if [[ $preset == release ]]; then
        # The frame-cost bench on the same -O2 build: fails when a steady
        # state's instructions per frame exceed bench/frame_budgets.txt.
        stage bench bash scripts/bench.sh
      fi
      ;;
  esac
done
