#!/usr/bin/env bash
# Builds every preset and runs every test set. Used by CI through .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

run_preset() {
  local preset=$1
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
}

run_preset dev
# The same suite optimised (-O2), where a test that holds only unoptimised
# fails; and the frame-cost bench, which fails when a steady frame's
# instruction count exceeds its budget (bench/frame_budgets.txt).
run_preset release
echo "== bench"
bash scripts/bench.sh
run_preset mingw
# The whole suite under AddressSanitizer and UBSan (the soak shortened) and
# under ThreadSanitizer, and the
# libFuzzer targets of the settings reader for a bounded time each (60 s when
# CI=true, 10 s otherwise).
run_preset asan
run_preset tsan
run_preset fuzz
