#!/usr/bin/env bash
# Installs the Debian packages the build needs that this machine lacks, then configures and
# builds. Usage: scripts/setup.sh [build-dir] [extra cmake args...]
# BUILD_TARGETS: the targets to build (default: all); JOBS: parallel build jobs (default: one a core).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true

packages=(
  cmake pkg-config g++ make
  libspng-dev libdeflate-dev libtinyxml2-dev zlib1g-dev libcairo2-dev libmp3lame-dev
  libsdl2-dev libsdl2-mixer-dev libasound2-dev libx11-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  xvfb xauth x11-utils file xdotool openbox
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  openjdk-17-jdk-headless
)
"$here/scripts/ensure-packages.sh" "${packages[@]}"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j"${JOBS:-$(nproc)}" "${targets[@]}"
