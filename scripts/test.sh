#!/usr/bin/env bash
# Builds presets and runs their tests, then prints each stage's wall time, in
# seconds and in R (this machine's yardstick, scripts/reference-compile.sh,
# measured once at the start), and each fuzzer's rate.
#   scripts/test.sh              every check: what CI runs
#   scripts/test.sh PRESET...    the named ones alone, in the order given
# Presets: format (the code's style, scripts/check-format.sh), dev (the quick
# loop: g++ Debug, the suite), release (g++ -O2: the suite, the full soak and
# the frame-cost bench), mingw, asan (clang ASan/UBSan: the suite), fuzz (the
# asan build's libFuzzer targets, side by side), tsan. The full run leaves out
# dev: release and asan run its suite, so it would check nothing more.
set -euo pipefail
cd "$(dirname "$0")/.."

all_presets=(format dev release mingw asan fuzz tsan)
full_run=(format release mingw asan fuzz tsan)
presets=("$@")
if ((${#presets[@]} == 0)); then presets=("${full_run[@]}"); fi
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

# in_r SECONDS: the time in R, with a tenth ("?" until R is known).
r=
in_r() {
  if [[ -z $r ]]; then echo '?'; else awk -v s="$1" -v r="$r" 'BEGIN { printf "%.1f", s / r }'; fi
}

fuzz_logs=()
print_summary() {
  local status=$?
  ((${#stage_names[@]})) || return "$status"
  echo
  echo "R = ${r:-?} s (scripts/reference-compile.sh)"
  printf '%-16s %9s %7s\n' stage seconds R
  local i
  for i in "${!stage_names[@]}"; do
    printf '%-16s %9s %7s\n' "${stage_names[$i]}" "${stage_seconds[$i]}" "$(in_r "${stage_seconds[$i]}")"
  done
  local total
  total=$(seconds_since "$total_start")
  printf '%-16s %9s %7s\n' total "$total" "$(in_r "$total")"
  local log
  for log in "${fuzz_logs[@]}"; do
    [[ -f $log ]] && grep -h '^fuzzer rate:' "$log" | sed 's/^fuzzer rate: //' |
      awk -v r="$r" '{ print } r != "" && match($0, /exec\/s: [0-9]+/) {
        printf "  %d inputs per R\n", substr($0, RSTART + 8, RLENGTH - 8) * r }'
  done
  if ((status != 0)); then echo "test.sh: FAILED (status $status)"; fi
  return "$status"
}
trap print_summary EXIT

stage setup bash scripts/setup.sh
# R once, before anything is built: the machine is as idle here as the run
# will find it (setup installs the compiler and googletest it needs).
measure_r() {
  r=$(bash scripts/reference-compile.sh)
  echo "R = $r s"
}
stage yardstick measure_r

for preset in "${presets[@]}"; do
  case $preset in
    format)
      stage format bash scripts/check-format.sh
      ;;
    fuzz)
      # The fuzzers are targets of the asan build; run side by side, each for
      # its whole time (10 s, 60 s when CI=true).
      stage "fuzz build" build asan
      rm -f build/asan/tests/fuzz/*/run.log build/asan/tests/recording/*/run.log
      stage fuzz ctest --preset fuzz
      fuzz_logs+=(build/asan/tests/fuzz/*/run.log build/asan/tests/recording/*/run.log)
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
