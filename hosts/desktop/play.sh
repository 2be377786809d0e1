#!/usr/bin/env bash
# Starts the desktop host app: the Java side loads the game library (its load hook starts the
# game), opens the window through the library's one desktop native and drives the game through
# GameView's natives from its render thread. Run scripts/play.sh to build first.
# Usage: hosts/desktop/play.sh BUILD_DIR [WIDTHxHEIGHT]
set -euo pipefail
build=$(cd "${1:?usage: hosts/desktop/play.sh BUILD_DIR [WIDTHxHEIGHT]}" && pwd)
shift
exec java -cp "$build/java-classes" -Djava.library.path="$build/lib" org.chores.game.Main "$build/assets" "$@"
