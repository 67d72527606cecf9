#!/usr/bin/env bash
# The plugin's main job on a machine without the game: builds valtrane-sim and
# the real Valtrane.asi with its release zip, plays the tour of every menu
# entry in the simulator, prints its trace, writes pictures of the screen and
# a clip of the whole tour (open the menu, move, drift on, spawn a Futo...),
# and prints the zip's SHA-256: the same commit gives the same bytes anywhere.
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
echo "== valtrane-sim run examples/tour.scn --png out/tour --clip out/tour/tour.gif"
build/dev/sim/cli/valtrane-sim run examples/tour.scn --png out/tour --clip out/tour/tour.gif

echo
echo "Valtrane.asi:      build/mingw/Valtrane.asi"
if [[ -n "${package:-}" ]]; then
  echo "release package:   $package"
  echo "  its SHA-256:     $(sha256sum "$package" | cut -d' ' -f1)"
fi
echo "screenshots:       out/tour/*.png"
echo "clip of the tour:  out/tour/tour.gif"
echo "more scenarios:    examples/*.scn (valtrane-sim run FILE; language in docs/scenarios.md)"
echo "play it yourself:  build/dev/sim/cli/valtrane-sim play (a window; F3 opens the menu)"
