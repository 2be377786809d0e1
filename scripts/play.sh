#!/usr/bin/env bash
# Sets up what is missing, builds, and plays the game in a desktop window: the Java host app
# loads the game library and drives it through the same natives an Android app calls (its own
# render thread and clock, input handed over to it). Pass a size for wide screens:
#   scripts/play.sh 1366x768
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
# The game library pulls in what the window needs: the Java host's classes and the resource pack.
BUILD_TARGETS=chores_game "$here/scripts/setup.sh" "$build"
exec "$here/hosts/desktop/play.sh" "$build" "$@"
