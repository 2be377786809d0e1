#!/usr/bin/env bash
# Plays the desktop host app as a person would, under a virtual X display with a window manager:
#   fit     - on a 1366 x 768 screen a 1366 x 768 game opens smaller, of the same shape, so that
#             the window with its title bar fits the screen;
#   resize  - the window is resized and then made full screen (F11); each time a click on the
#             title's "more" button where the window draws it reaches the game (the host says so);
#   back    - the back key (Esc) on the title ends the app with exit code 0.
# Usage: hosts/desktop/check_desktop_play.sh BUILD_DIR fit|resize|back
set -euo pipefail
build=$(cd "${1:?usage: check_desktop_play.sh BUILD_DIR resize|back}" && pwd)
mode=${2:?usage: check_desktop_play.sh BUILD_DIR resize|back}
here=$(cd "$(dirname "$0")" && pwd)
export SDL_AUDIODRIVER=dummy
fail() { echo "check_desktop_play: $*" >&2; [ -f "${log:-}" ] && cat "$log" >&2; exit 1; }
command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
command -v xdotool >/dev/null || fail "xdotool is not installed"
command -v openbox >/dev/null || fail "openbox is not installed"

screen=1400x900
game=1024x768
if [ "$mode" = fit ]; then screen=1366x768; game=1366x768; fi
if [ "${INSIDE_DISPLAY:-}" != 1 ]; then
  exec env INSIDE_DISPLAY=1 xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$@"
fi

log=$(mktemp)
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$app" "$wm" 2>/dev/null || true; rm -f "$log"' EXIT
sleep 1   # the window manager owns the screen
"$here/play.sh" "$build" "$game" >"$log" 2>&1 &
app=$!
win=$(timeout 20 xdotool search --sync --pid "$app" | head -1) || fail "no window appeared"
sleep 1   # the title is built and shown (the clicks below also wait for an answer)

# Where the window shows the game's pixel (px, py) of its 1024 x 768 frame: scaled to fit, centred.
window_point() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  awk -v W="$WIDTH" -v H="$HEIGHT" -v px="$1" -v py="$2" 'BEGIN {
    s = W / 1024; if (H / 768 < s) s = H / 768
    printf "%d %d\n", (W - 1024 * s) / 2 + px * s, (H - 768 * s) / 2 + py * s }'
}
more_count() { grep -c "OpenMoreGame" "$log" || true; }
# Polls `test` (a command) for up to 15 s: a loaded machine may take its time.
wait_until() {
  for _ in $(seq 75); do "$@" && return 0; sleep 0.2; done
  return 1
}
window_is() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [[ $WIDTH -eq $1 && $HEIGHT -eq $2 ]]
}
more_count_above() { (( $(more_count) > $1 )); }
# The title's "more" button: design point (80, 100), i.e. frame pixel (80, 768 - 100). Clicked
# until the game answers (the title may still be on its way in), at most three times.
click_more() {
  local before
  before=$(more_count)
  for _ in 1 2 3; do
    read -r x y < <(window_point 80 668)
    xdotool mousemove --window "$win" "$x" "$y" click 1
    for _ in $(seq 25); do more_count_above "$before" && return 0; sleep 0.2; done
  done
  return 1
}

case "$mode" in
  fit)
    eval "$(xdotool getwindowgeometry --shell "$win")"
    frame_top=$(xprop -id "$win" _NET_FRAME_EXTENTS | awk -F'[=,]' '{print $4 + 0}')
    frame_bottom=$(xprop -id "$win" _NET_FRAME_EXTENTS | awk -F'[=,]' '{print $5 + 0}')
    (( HEIGHT + frame_top + frame_bottom <= 768 )) || fail "window $WIDTH x $HEIGHT with a frame of $frame_top + $frame_bottom does not fit 768 rows"
    (( HEIGHT < 768 )) || fail "the window kept the full 768 rows under its title bar"
    (( Y - frame_top >= 0 && Y + HEIGHT + frame_bottom <= 768 )) ||
      fail "the window with its frame stands outside the screen's rows (top $((Y - frame_top)), height $HEIGHT)"
    awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { r = w / h; exit !(r > 1366 / 768 - 0.01 && r < 1366 / 768 + 0.01) }' ||
      fail "the window $WIDTH x $HEIGHT lost the game's shape"
    ;;
  resize)
    xdotool windowsize "$win" 1300 700
    wait_until window_is 1300 700 || fail "the window did not take the size 1300 x 700 ($WIDTH x $HEIGHT)"
    click_more || fail "a click on the more button of the resized window did not reach the game"
    # A click on the bar beside the frame reaches no button.
    before=$(more_count)
    xdotool mousemove --window "$win" 20 350 click 1
    sleep 1.5
    [[ $(more_count) -eq $before ]] || fail "a click on the bar acted on a button"
    xdotool windowfocus --sync "$win" key F11
    wait_until window_is 1400 900 || fail "F11 did not make the window full screen ($WIDTH x $HEIGHT)"
    click_more || fail "a click on the more button of the full-screen window did not reach the game"
    ;;
  back)
    xdotool windowfocus --sync "$win" key Escape
    set +e
    timeout 10 tail --pid="$app" -f /dev/null
    wait "$app"; code=$?
    set -e
    [[ $code -eq 0 ]] || fail "the back key on the title: expected exit code 0, got $code"
    grep -q "BackButtonClicked" "$log" || fail "the host's back-button service was not called"
    ;;
  *) fail "unknown mode $mode" ;;
esac
echo "check_desktop_play: $mode passed"
