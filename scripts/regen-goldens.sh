#!/usr/bin/env bash
# Regenerates the golden traces of the examples, which ctest compares with
# (tests/examples). Builds valtrane-sim first with the dev preset.
#
#   scripts/regen-goldens.sh            every golden
#   scripts/regen-goldens.sh tour ...   only these examples' goldens
#
#   examples/NAME.scn                   -> examples/golden/NAME.trace
#   examples/golden/NAME.jsonl          rewritten with --jsonl, if it exists
#   examples/golden/NAME.natives.trace  rewritten with --natives, if it exists
# To pin another example in one of those formats, create the empty file and
# run this script.
#
# An example whose expects fail gets no golden. The script refuses to run on
# a tree with uncommitted changes to tracked files (new, untracked files such
# as an example's first golden are fine): the goldens then come from
# committed code, and the diff it prints at the end, of every golden it
# rewrote, is the whole change to review, as you would review code.
#
# Environment: BUILD_DIR (default build/dev), JOBS (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git diff --quiet HEAD --; then
  echo "regen-goldens: the tree has uncommitted changes; commit or stash them first:" >&2
  git status --short --untracked-files=no >&2
  exit 1
fi

build_dir=${BUILD_DIR:-build/dev}
cmake --preset dev -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target valtrane-sim -j "${JOBS:-2}"
sim=$build_dir/sim/cli/valtrane-sim

mkdir -p examples/golden
failed=0
rewritten=()

# regen NAME GOLDEN [FLAGS...]: the run goes to a temporary file first, so a
# failing example leaves its old golden alone.
regen() {
  local name=$1 golden=$2
  shift 2
  local scratch
  scratch=$(mktemp)
  if "$sim" run "examples/$name.scn" "$@" >"$scratch"; then
    if cmp -s "$scratch" "$golden"; then
      echo "unchanged  $golden"
    else
      echo "written    $golden"
      rewritten+=("$golden")
    fi
    cat "$scratch" >"$golden"
    rm -f "$scratch"
  else
    echo "FAILED     examples/$name.scn $* (golden left as it was)" >&2
    rm -f "$scratch"
    failed=1
  fi
}

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for scenario in examples/*.scn; do
    names+=("$(basename "$scenario" .scn)")
  done
fi

for name in "${names[@]}"; do
  if [ ! -f "examples/$name.scn" ]; then
    echo "no examples/$name.scn" >&2
    failed=1
    continue
  fi
  regen "$name" "examples/golden/$name.trace"
  if [ -f "examples/golden/$name.jsonl" ]; then
    regen "$name" "examples/golden/$name.jsonl" --jsonl
  fi
  if [ -f "examples/golden/$name.natives.trace" ]; then
    regen "$name" "examples/golden/$name.natives.trace" --natives
  fi
done

# Goldens whose example is gone are reported, not deleted.
for golden in examples/golden/*; do
  name=$(basename "$golden")
  name=${name%%.*}
  if [ ! -f "examples/$name.scn" ]; then
    echo "stale      $golden (no examples/$name.scn)" >&2
  fi
done

# What changed, golden by golden (a golden git does not know yet is shown
# whole).
for golden in ${rewritten[@]+"${rewritten[@]}"}; do
  if git ls-files --error-unmatch "$golden" >/dev/null 2>&1; then
    git --no-pager diff -- "$golden"
  else
    git --no-pager diff --no-index -- /dev/null "$golden" || true
  fi
done

exit $failed
