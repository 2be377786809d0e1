#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for a fixed time, seeded
# from the resource pack (its pictures and particle definitions, one definition also carrying
# a picture inside it, and the pictures' gzip streams for the embedded-picture target) and from
# the inputs kept under tests/fuzz_regressions/.
# Inputs may be long (libFuzzer would stop them at 4 KiB, or at the longest seed): compressed
# data only shows what it costs when it can inflate far. A single block of more than 512 MiB
# counts as a fault: no reader needs that much for any input it takes.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
# An input that breaks a reader is written to build-fuzz/crashes/<target>/; copy it into
# tests/fuzz_regressions/<png|particles>/ (an embedded stream inside a definition) so that the
# ordinary suite replays it from then on.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${GAME_FUZZ_BUILD:-$here/build-fuzz}

# clang and its sanitizer and fuzzer runtime, from Debian packages.
"$here/scripts/ensure-packages.sh" clang libclang-rt-dev

# The tree keeps its warnings at zero with the project's own compiler; clang's further warnings
# do not stop a fuzzing build.
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_FUZZ=ON \
  -DGAME_WERROR=OFF -DGAME_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target png_fuzz particle_definition_fuzz \
  embedded_picture_fuzz >/dev/null

# Seeds: new inputs the fuzzers find are added to these folders and kept for the next run.
assets=$build/assets
corpus=$build/corpus
mkdir -p "$corpus/png" "$corpus/particles" "$corpus/embedded"
cp "$assets"/*.png "$corpus/png/"
cp "$here"/tests/fuzz_regressions/png/* "$corpus/png/" 2>/dev/null || true
cp "$assets"/*.plist "$corpus/particles/"
cp "$here"/tests/fuzz_regressions/particles/* "$corpus/particles/" 2>/dev/null || true
picture=$(gzip -9nc "$assets/particle_star.png" | base64 -w0)
sed -e "s|<dict>|<dict>\n\t<key>textureImageData</key>\n\t<string>$picture</string>|" \
  -e 's|particle_star.png|not_shipped.png|' "$assets/star_blue.plist" >"$corpus/particles/embedded_picture.plist"
for png in "$assets"/particle_*.png "$assets"/dott_sprite.png; do
  gzip -9nc "$png" >"$corpus/embedded/$(basename "$png").gz"
done
# A stream that inflates a thousand times its length, for the fuzzer to grow.
head -c 8388608 /dev/zero | gzip -9n >"$corpus/embedded/zeros.gz"

status=0
run() {
  local target=$1 folder=$2 max_len=$3
  shift 3
  local log=$build/$target.log
  mkdir -p "$build/crashes/$target"
  local rc=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -timeout=10 -max_len="$max_len" \
    -artifact_prefix="$build/crashes/$target/" "$@" "$corpus/$folder" >"$log" 2>&1 || rc=$?
  local runs cov ft units
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  units=$(ls "$corpus/$folder" | wc -l)
  echo "fuzz: $target: ${runs:-?} executions in ${seconds} s, coverage ${cov:-?} edges, ${ft:-?} features, corpus $units inputs"
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $target FAILED (exit $rc); the input is in $build/crashes/$target/, the log in $log"
    grep -E "ERROR|SUMMARY|reader:" "$log" | head -5 || true
    status=1
  fi
}
run png_fuzz png 262144
run particle_definition_fuzz particles 262144 -dict="$here/fuzz/particle_definition.dict"
run embedded_picture_fuzz embedded 262144
exit $status
