#!/usr/bin/env bash
# Opens the desktop window under a virtual X display for a few frames and checks that a frame was
# drawn (window_smoke decodes its own screenshot), and that with no display at all the window
# says so in one line and exits non-zero.
# Usage: hosts/desktop/check_window.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: hosts/desktop/check_window.sh BUILD_DIR}" && pwd)
smoke="$build/hosts/window_smoke"
export SDL_AUDIODRIVER=dummy
# In sanitizer builds: the X11 and D-Bus client libraries that SDL loads keep allocations until
# the process ends, which the leak checker reports as leaks of the window; the engine's own
# leaks are checked by its test suites.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

if ! command -v Xvfb >/dev/null; then
    echo "check_window: Xvfb is not installed" >&2
    exit 1
fi
# shellcheck source=hosts/desktop/display.sh
source "$(cd "$(dirname "$0")" && pwd)/display.sh"
trap stop_display EXIT
start_display 1400x900
"$smoke" --frames 5 --size 1024x768
"$smoke" --frames 3 --size 1366x768

set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$smoke" --frames 1 2>&1 >/dev/null)
code=$?
set -e
if [[ $code -eq 0 || "$message" != "no display: "* || $(wc -l <<<"$message") -ne 1 ]]; then
    echo "check_window: without a display expected one line \"no display: ...\" and a non-zero exit, got $code: $message" >&2
    exit 1
fi
echo "check_window: window drawn under Xvfb; without a display: $message"
