#!/usr/bin/env bash
# The code's style, as .clang-format says it (clang-format-14, which
# scripts/setup.sh installs), over every C++ source git tracks but the
# generated ones (a first line that says "Generated").
#   scripts/check-format.sh          fails, naming each place, where a file differs
#   scripts/check-format.sh --fix    formats those files in place
set -euo pipefail
cd "$(dirname "$0")/.."
files=()
while IFS= read -r file; do
  if ! head -n 1 "$file" | grep -q "Generated"; then files+=("$file"); fi
done < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
  clang-format-14 -i "${files[@]}"
else
  clang-format-14 --dry-run -Werror "${files[@]}"
  echo "check-format: ${#files[@]} files as .clang-format says"
fi
