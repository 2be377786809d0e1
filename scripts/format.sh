#!/usr/bin/env bash
# Formats the tree's C++ files with the root .clang-format, or with --check only reports the
# files that differ from it (exit 1 when any does). Extra arguments limit it to those files.
# Usage: scripts/format.sh [--check] [file...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
"$here/scripts/ensure-packages.sh" clang-format
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files '*.cpp' '*.h'); fi
if [ $check -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r clang-format -i
  exit 0
fi
bad=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "format: $f differs from .clang-format (run scripts/format.sh $f)"
    bad=1
  fi
done
exit $bad
