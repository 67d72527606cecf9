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
run_preset mingw
