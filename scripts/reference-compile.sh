#!/usr/bin/env bash
# The machine's yardstick for build and test times: prints R, the median wall
# time in seconds of three compiles of GoogleTest's gtest-all.cc (g++ -O0,
# C++17) as the googletest package ships it. A stage's seconds divided by R
# compare across machines of different speed; scripts/test.sh measures R at its
# start, before it builds anything, with the machine otherwise idle.
#   scripts/reference-compile.sh    R, e.g. 4.6
set -euo pipefail
src=/usr/src/googletest/googletest
if [[ ! -f $src/src/gtest-all.cc ]]; then
  echo "reference-compile.sh: no $src/src/gtest-all.cc (scripts/setup.sh installs googletest)" >&2
  exit 2
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for _ in 1 2 3; do
  start=$(date +%s%N)
  g++ -std=c++17 -O0 -I"$src" -I"$src/include" -c "$src/src/gtest-all.cc" -o "$out/gtest-all.o"
  echo $(($(date +%s%N) - start))
done | sort -n | sed -n 2p | awk '{ printf "%.1f\n", $1 / 1e9 }'
