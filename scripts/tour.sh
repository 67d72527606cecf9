#!/usr/bin/env bash
# The plugin's main job on a machine without the game: builds valtrane-sim and
# the real Valtrane.asi, plays the tour of every menu entry in the simulator,
# prints its trace and writes pictures of the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

echo "== building valtrane-sim (preset dev)"
cmake --preset dev >/dev/null
cmake --build --preset dev --target valtrane-sim

echo "== building Valtrane.asi (preset mingw)"
cmake --preset mingw >/dev/null
cmake --build --preset mingw
if cmake --build --preset mingw --target package >/dev/null 2>&1; then
  package=$(ls build/mingw/Valtrane-*-win64.zip 2>/dev/null | head -n1 || true)
fi

mkdir -p out/tour
echo "== valtrane-sim run examples/tour.scn --png out/tour"
build/dev/sim/cli/valtrane-sim run examples/tour.scn --png out/tour

echo
echo "Valtrane.asi:      build/mingw/Valtrane.asi"
if [[ -n "${package:-}" ]]; then echo "release package:   $package"; fi
echo "screenshots:       out/tour/*.png"
echo "more scenarios:    examples/*.scn (valtrane-sim run FILE; language in docs/scenarios.md)"
echo "play it yourself:  build/dev/sim/cli/valtrane-sim play (a window; F3 opens the menu)"
