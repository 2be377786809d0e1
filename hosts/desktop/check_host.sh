#!/usr/bin/env bash
# Checks the desktop host app as the play command starts it: the Java side loads the game
# library, whose load hook runs the game's native entry, and its desktop-window native is reached.
#   1. a bad size gets the usage line and exit code 2;
#   2. without a display the window refuses in one line and the app exits with code 1;
#   3. under a virtual X display the app keeps running its frame loop until stopped;
#   4. under a virtual X display a scripted run draws the title and saves its last frame.
# Usage: hosts/desktop/check_host.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: hosts/desktop/check_host.sh BUILD_DIR}" && pwd)
play="$(cd "$(dirname "$0")" && pwd)/play.sh"
export SDL_AUDIODRIVER=dummy
fail() { echo "check_host: $*" >&2; exit 1; }

set +e
out=$("$play" "$build" 12xabc 2>&1); code=$?
set -e
[[ $code -eq 2 && "$out" == usage:* ]] || fail "a bad size: expected usage and code 2, got $code: $out"

set +e
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$play" "$build" 2>&1); code=$?
set -e
[[ $code -eq 1 ]] || fail "without a display: expected exit code 1, got $code: $out"
grep -q "game_library_loaded" <<<"$out" || fail "the library's load hook did not run the native entry: $out"
grep -q "^no display: " <<<"$out" || fail "the desktop window was not reached: $out"

command -v Xvfb >/dev/null || fail "Xvfb is not installed"
# shellcheck source=hosts/desktop/display.sh
source "$(cd "$(dirname "$0")" && pwd)/display.sh"
trap stop_display EXIT
start_display 1400x900 || fail "no virtual display"
set +e
out=$(timeout 8 "$play" "$build" 1366x768 2>&1); code=$?
set -e
# 124: still running its frame loop when the time was up.
[[ $code -eq 124 ]] || fail "under Xvfb: expected the app to keep running, got exit code $code: $out"
grep -q "game_library_loaded" <<<"$out" || fail "under Xvfb the native entry did not run: $out"
shot=$(mktemp --suffix=.png)
trap 'stop_display; rm -f "$shot"' EXIT
set +e
out=$(timeout 60 "$play" "$build" 1366x768 --frames 120 --screenshot "$shot" 2>&1); code=$?
set -e
[[ $code -eq 0 ]] || fail "scripted run under Xvfb: expected exit code 0, got $code: $out"
file "$shot" | grep -q "PNG image data, 1366 x 768" || fail "the saved frame is not a 1366 x 768 PNG: $(file "$shot")"
# A blank or one-colour frame compresses to a few hundred bytes; the title is far richer.
[[ $(stat -c %s "$shot") -gt 20000 ]] || fail "the saved frame looks empty ($(stat -c %s "$shot") bytes)"
echo "check_host: the Java host loads the library, reaches its window, and runs under Xvfb"
