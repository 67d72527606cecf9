#!/usr/bin/env bash
# check_performance_figures.sh PYTHON SOURCE_DIR: the true files agree, and each
# doctored copy (a figure of the table, a budget, the table's markers) is told.
set -euo pipefail
python=$1 source=$2
check="$python $source/scripts/performance_doc.py check"
measured=$source/bench/measured.txt doc=$source/docs/performance.md budgets=$source/bench/frame_budgets.txt
$check "$measured" "$doc" "$budgets"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# doctored NAME FILE SED-EXPRESSION WANTED: FILE changed by the expression must
# fail the check with a message holding WANTED.
doctored() {
  local name=$1 file=$2 expression=$3 wanted=$4
  cp "$measured" "$work/measured.txt"
  cp "$doc" "$work/performance.md"
  cp "$budgets" "$work/frame_budgets.txt"
  cp "$work/$file" "$work/before"
  sed -i -e "$expression" "$work/$file"
  if cmp -s "$work/$file" "$work/before"; then
    echo "$name: the expression changed nothing"
    exit 1
  fi
  if $check "$work/measured.txt" "$work/performance.md" "$work/frame_budgets.txt" 2>"$work/why"; then
    echo "$name: not told"
    exit 1
  fi
  grep -qF "$wanted" "$work/why" || { echo "$name: told otherwise:"; cat "$work/why"; exit 1; }
}
doctored "a figure of the table" performance.md '/^| (a) frame on foot/s/| [0-9,]* |/| 1 |/2' "is not the one"
doctored "no table" performance.md '/bench table: written/d' "no bench table"
doctored "a budget" frame_budgets.txt 's/^\(onFoot *\)\([0-9]*\)/\1999999/' "onFoot's budget is 999999"
doctored "a recorded count" measured.txt 's/^\(menu *[0-9]* *\)\([0-9]*\)/\11/' "is not the one"
echo "performance figures: the table and the budgets are the recorded counts; 4 doctored copies told"
