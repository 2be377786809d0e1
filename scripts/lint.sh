#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over the tree's C++ sources (or the files given),
# using the compile commands of a configured build (default build/); GCC-only warning options in
# them are passed over. Exit 1 on any finding.
# Usage: BUILD_DIR=build scripts/lint.sh [file.cpp...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
cd "$here"
"$here/scripts/ensure-packages.sh" clang-tidy
if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: no $build/compile_commands.json; configure a build first (scripts/setup.sh)" >&2
  exit 2
fi
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files '*.cpp' | grep -v '^tests/java/'); fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
printf '%s\0' "${files[@]}" | xargs -0 -r -P"$(nproc)" -n4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option >"$out" 2>/dev/null || true
if grep -qE '(warning|error):' "$out"; then
  grep -E -A3 '(warning|error):' "$out"
  echo "lint: $(grep -cE '(warning|error):' "$out") finding(s)"
  exit 1
fi
echo "lint: no findings in ${#files[@]} file(s)"
