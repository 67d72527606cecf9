#!/usr/bin/env bash
# Writes the pictures of the open menu on screens of four shapes into docs/:
# examples/menu-4-3.scn played with its screen line set to 16:9, 16:10, 4:3
# and 21:9, each pictured 720 pixels high (valtrane-sim run --png).
#
#   scripts/menu-shapes.sh      # after a dev build (BUILD_DIR, default build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."

sim=${BUILD_DIR:-build/dev}/sim/cli/valtrane-sim
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/default-keys.ini "$work/"

for shape in "16-9 1920 1080" "16-10 1680 1050" "4-3 1024 768" "21-9 2560 1080"; do
  read -r name width height <<<"$shape"
  sed -e "s/^screen .*/screen $width $height/" -e "s/^screenshot .*/screenshot menu-$name/" \
    examples/menu-4-3.scn >"$work/menu-$name.scn"
  "$sim" run "$work/menu-$name.scn" --png "$work/png" --png-size 1280x720 >/dev/null
  cp "$work/png/menu-$name.png" "docs/menu-$name.png"
  echo "docs/menu-$name.png"
done
