#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time over its seeds and findings:
#   run_fuzzer.sh FUZZER CORPUS_DIR DICT SEED...
# A seed is a folder of inputs or a single input (copied into the corpus).
# 60 s when CI=true, 10 s otherwise; VALTRANE_FUZZ_SECONDS overrides. Any
# crash, leak, sanitizer report or failed check ends the run with an error and
# leaves the input as crash-*/leak-* in the corpus folder's parent; put it under
# tests/fuzz/regressions/ so that fuzz_regression_tests replays it. The run is
# bounded here, two minutes past its time, whatever length was asked for
# (ctest's own timeout does not know it).
set -euo pipefail
fuzzer=$1 corpus=$2 dict=$3
shift 3
seconds=${VALTRANE_FUZZ_SECONDS:-}
if [[ -z $seconds ]]; then
  if [[ ${CI:-} == true ]]; then seconds=60; else seconds=10; fi
fi
mkdir -p "$corpus"
folders=()
for seed in "$@"; do
  if [[ -d $seed ]]; then
    folders+=("$seed")
  elif [[ -f $seed ]]; then
    cp "$seed" "$corpus/"
  fi
done
cd "$(dirname "$corpus")"
name=$(basename "$fuzzer")
echo "$name: ${seconds}s"
# libFuzzer's output is kept in run.log beside the corpus, and its final rate
# is printed as the last line (scripts/test.sh gathers these lines).
status=0
timeout --kill-after=10 $((seconds + 120)) "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$dict" "$corpus" "${folders[@]}" >run.log 2>&1 || status=$?
cat run.log
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' run.log | tail -1)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' run.log | tail -1)
echo "fuzzer rate: $name  ${seconds} s  runs: ${runs:-?}  exec/s: ${rate:-?}" | tee -a run.log
exit "$status"
