#!/usr/bin/env bash
# Plays the desktop host app as a person would, on a virtual X display of its own with a window
# manager:
#   fit        - on 1366 x 768, 800 x 480 and 1920 x 1080 screens, the frame that the window
#                manager puts around the window (measured on the frame window itself) stands whole
#                inside the screen's usable area, centred; the window is made smaller, keeping
#                the game's shape, only where the game and its frame would not fit;
#   resize     - the window is resized and then made full screen (F11); each time a click on the
#                title's "more" button where the window draws it reaches the game (the host says so);
#   fullscreen - F11 and Alt+Enter each make the window full screen and bring it back, and after
#                each a click on the "more" button still reaches the game;
#   minimise   - level 1 is minimised for longer than its intro: while minimised the game stands
#                still and the music is silent; restored, the intro goes on from where it stood
#                and the music plays again; with the sound switched off in the level, a minimise
#                and restore leave it silent;
#   back       - the back key (Esc) on the title ends the app with exit code 0.
# In every mode the host app's lines and the library's come on stderr, and nothing on stdout.
# Usage: hosts/desktop/check_desktop_play.sh BUILD_DIR fit|resize|fullscreen|minimise|back
set -euo pipefail
usage="usage: check_desktop_play.sh BUILD_DIR fit|resize|fullscreen|minimise|back"
build=$(cd "${1:?$usage}" && pwd)
mode=${2:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
log=$work/app.log
fail() {
  echo "check_desktop_play $mode: $*" >&2
  [ -s "$log" ] && { echo "--- the app's stderr:" >&2; cat "$log" >&2; }
  [ -s "$log.stdout" ] && { echo "--- the app's stdout (which should be empty):" >&2; cat "$log.stdout" >&2; }
  exit 1
}
for tool in Xvfb xdotool openbox xwininfo xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
probe=$build/hosts/screen_pixel
[ -x "$probe" ] || fail "$probe is not built"
# shellcheck source=hosts/desktop/display.sh
source "$here/display.sh"
trap 'stop_display; rm -rf "$work"' EXIT

# Starts the app with a game of GAME_SIZE (WIDTHxHEIGHT) on the display; sets app and win. The
# host app's lines and the library's go to stderr, one stream: the log; stdout stays empty.
launch() {
  "$here/play.sh" "$build" "$1" >"$log.stdout" 2>"$log" &
  app=$!
  display_pids+=("$app")
  win=""
  # Searched again while windows come and go (a search can trip over one that has just gone).
  for _ in $(seq 200); do
    win=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -1) || true
    [ -n "$win" ] && return 0
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  fail "no window appeared"
}

# Polls a command for up to 15 s: a loaded machine may take its time.
wait_until() {
  for _ in $(seq 75); do "$@" && return 0; sleep 0.2; done
  return 1
}

# The window's own rectangle on the screen (inside its frame): wx wy ww wh.
read_window() {
  read -r wx wy ww wh < <(xwininfo -id "$win" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
}
# The frame window around it (the ancestor whose parent is the root), on the screen: fx fy fw fh.
read_frame() {
  local id=$win parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/ {print $4}') && [ "$parent" != "$root" ]; do
    id=$parent
  done
  read -r fx fy fw fh < <(xwininfo -id "$id" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
}
# The screen's usable area, as the window manager publishes it: ux uy uw uh.
read_usable() {
  read -r ux uy uw uh < <(xprop -root _NET_WORKAREA | awk -F'[=,]' '{print $2 + 0, $3 + 0, $4 + 0, $5 + 0}')
}

# Where the screen shows the game's pixel (px, py) of its GAME_W x GAME_H frame: scaled to fit the
# window, centred.
screen_point() {
  read_window
  awk -v X="$wx" -v Y="$wy" -v W="$ww" -v H="$wh" -v gw="$game_w" -v gh="$game_h" -v px="$1" -v py="$2" 'BEGIN {
    s = W / gw; if (H / gh < s) s = H / gh
    printf "%d %d\n", X + (W - gw * s) / 2 + px * s, Y + (H - gh * s) / 2 + py * s }'
}
tap() {
  local x y
  read -r x y < <(screen_point "$1" "$2")
  xdotool mousemove "$x" "$y" click 1
}
# The colour ("R G B") that the screen shows at the game's pixel (px, py); nothing while the window
# is not on the screen.
colour_at() {
  local x y
  read -r x y < <(screen_point "$1" "$2")
  "$probe" "$x" "$y" 2>/dev/null || true
}
count_of() { grep -c "$1" "$log" || true; }
count_above() { (( $(count_of "$1") > $2 )); }
# The title's "more" button: design point (80, 100), i.e. pixel (80, 768 - 100) of a 1024 x 768
# game. Clicked until the game answers (the title may still be on its way in), at most three times.
click_more() {
  local before
  before=$(count_of OpenMoreGame)
  for _ in 1 2 3; do
    tap 80 668
    for _ in $(seq 25); do count_above OpenMoreGame "$before" && return 0; sleep 0.2; done
  done
  return 1
}
window_is() {
  read_window
  [[ $ww -eq $1 && $wh -eq $2 ]]
}

# fit: the window of a GAME game on a SCREEN screen, with its frame, whole and centred in the
# usable area, as large as the area allows. Prints one line; fails with what it measured.
fit_whole_and_centred() {
  read_usable
  read_window
  read_frame
  local left=$((wx - fx)) top=$((wy - fy)) right=$((fx + fw - wx - ww)) bottom=$((fy + fh - wy - wh))
  measured="frame ${fw}x${fh}+${fx}+${fy} (window ${ww}x${wh}, frame widths $left $top $right $bottom) in ${uw}x${uh}+${ux}+${uy}"
  # The window manager has framed the window.
  (( top + bottom + left + right > 0 )) || { problem="no frame around the window yet"; return 1; }
  (( fx >= ux && fy >= uy && fx + fw <= ux + uw && fy + fh <= uy + uh )) ||
    { problem="the frame is not whole inside the usable area"; return 1; }
  local dx=$(((fx - ux) - (ux + uw - fx - fw))) dy=$(((fy - uy) - (uy + uh - fy - fh)))
  (( dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2 )) || { problem="the frame is not centred"; return 1; }
  if (( game_w + left + right <= uw && game_h + top + bottom <= uh )); then
    (( ww == game_w && wh == game_h )) || { problem="the window was made smaller though the game fits"; return 1; }
  else
    awk -v w="$ww" -v h="$wh" -v gw="$game_w" -v gh="$game_h" 'BEGIN { r = w / h / (gw / gh); exit !(r > 0.99 && r < 1.01) }' ||
      { problem="the window lost the game's shape"; return 1; }
    (( fw >= uw - 2 || fh >= uh - 2 )) || { problem="the window was made smaller than the area allows"; return 1; }
  fi
}
fit_case() {
  local screen=$1
  game_w=${2%x*} game_h=${2#*x}
  log=$work/app-$screen-$2.log
  trap stop_display EXIT   # a subshell of its own: its display ends with it
  start_display "$screen" wm || fail "no display"
  launch "$2"
  problem="" measured=""
  for _ in $(seq 40); do
    if fit_whole_and_centred; then
      [ -s "$log.stdout" ] && fail "the app wrote to stdout, not to the one stream of its log"
      echo "  $screen screen, $2 game: $measured"
      return 0
    fi
    sleep 0.2
  done
  fail "$screen screen, $2 game: $problem: $measured"
}

case "$mode" in
  fit)
    # One display each, side by side.
    pids=()
    for c in "1366x768 1366x768" "1366x768 1024x768" "800x480 1024x768" "1920x1080 1366x768" "1920x1080 1920x1080"; do
      # shellcheck disable=SC2086
      (fit_case $c) &
      pids+=($!)
    done
    failed=0
    for p in "${pids[@]}"; do wait "$p" || failed=1; done
    (( failed == 0 )) || { log=""; fail "see above"; }
    ;;
  resize)
    start_display 1400x900 wm || fail "no display"
    game_w=1024 game_h=768
    launch 1024x768
    xdotool windowsize "$win" 1300 700
    wait_until window_is 1300 700 || fail "the window did not take the size 1300 x 700 ($ww x $wh)"
    click_more || fail "a click on the more button of the resized window did not reach the game"
    # A click on the bar beside the frame reaches no button.
    before=$(count_of OpenMoreGame)
    read_window
    xdotool mousemove $((wx + 20)) $((wy + 350)) click 1
    sleep 1.5
    [[ $(count_of OpenMoreGame) -eq $before ]] || fail "a click on the bar acted on a button"
    xdotool windowfocus --sync "$win" key F11
    wait_until window_is 1400 900 || fail "F11 did not make the window full screen ($ww x $wh)"
    click_more || fail "a click on the more button of the full-screen window did not reach the game"
    ;;
  fullscreen)
    start_display 1400x900 wm || fail "no display"
    game_w=1024 game_h=768
    launch 1024x768
    click_more || fail "a click on the more button did not reach the game"
    # Pressed as a person does: Alt held down while Enter goes down and up.
    press() {
      if [ "$1" = F11 ]; then xdotool windowfocus --sync "$win" key F11
      else xdotool windowfocus --sync "$win" keydown Alt_L key Return keyup Alt_L; fi
    }
    for name in F11 Alt+Enter; do
      press "$name"
      wait_until window_is 1400 900 || fail "$name did not make the window full screen ($ww x $wh)"
      click_more || fail "after $name into full screen a click on the more button did not reach the game"
      press "$name"
      wait_until window_is 1024 768 || fail "$name did not bring the window back from full screen ($ww x $wh)"
      click_more || fail "after $name out of full screen a click on the more button did not reach the game"
    done
    ;;
  minimise)
    start_display 1400x900 wm || fail "no display"
    game_w=1024 game_h=768
    # The sound the game makes, written out as it plays: 44100 frames a second of two 16-bit
    # channels, all zero while silent.
    sound=$work/sound.raw
    export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$sound
    bytes_per_second=176400
    launch 1024x768
    sound_at() { stat -c %s "$sound"; }
    # Whether the sound between byte offsets FROM and TO holds anything but silence.
    sounds() { (( $(od -An -v -tu1 -j "$1" -N $(($2 - $1)) "$sound" | tr -cd '1-9' | wc -c) > 0 )); }
    tenths() { echo $(($1 * bytes_per_second / 10 / 4 * 4)); }   # tenths of a second, in bytes
    hidden() { [[ $(xprop -id "$win" _NET_WM_STATE) == *_NET_WM_STATE_HIDDEN* ]]; }

    # Title -> character selection -> level selection (its build asks for an ad) -> level 1.
    sleep 1
    for _ in 1 2 3; do
      tap 512 650   # play
      sleep 1
      tap 142 418   # the first character
      for _ in $(seq 20); do count_above showInterstitial 0 && break 2; sleep 0.2; done
    done
    count_above showInterstitial 0 || fail "the play button and the first character did not lead to level selection"
    sleep 1
    # The intro character stands in the middle of level 1 from 1.0 s to 3.0 s (its clock starts
    # with the fade that brings the level in), at design point (512, 275). Level 1 is entered,
    # the character caught standing, the window minimised for 5 s (longer than the whole intro)
    # and restored. Sets `problem` where what was seen is not what the game should show.
    colour_here() { "$probe" "$here_x" "$here_y" 2>/dev/null || true; }
    intro_through_a_minimise() {
      local before standing still caught=0
      read -r here_x here_y < <(screen_point 512 493)
      # A machine too busy to catch the character standing goes back to level selection and in
      # again.
      for _ in 1 2 3; do
        before=$(colour_here)
        tap 507 186   # level 1
        level_start=$(date +%s%N)
        sleep 1.3
        standing=$(colour_here)
        sleep 0.2
        still=$(colour_here)
        if [[ $standing != "$before" && $still == "$standing" ]] && (($(date +%s%N) - level_start < 2200000000)); then
          caught=1
          break
        fi
        back_to_level_selection
      done
      (( caught )) || { problem="the intro character was never caught standing in the middle of level 1"; return 1; }
      sounds $(($(sound_at) - $(tenths 5))) "$(sound_at)" || { problem="no music played before the minimise"; return 1; }
      xdotool windowminimize "$win"
      minimised=$(date +%s%N)
      wait_until hidden || fail "the window was not minimised"
      quiet_from=$(($(sound_at) + $(tenths 3)))
      sleep 5
      quiet_to=$(($(sound_at) - $(tenths 1)))
      xdotool windowactivate "$win"
      restored=$(date +%s%N)
      # Restored, the intro stands where it stood: the character is still there...
      local back_in_view=0
      for _ in $(seq 30); do
        [[ $(colour_here) == "$standing" ]] && { back_in_view=1; break; }
        sleep 0.1
      done
      (( back_in_view )) || { problem="after a 5 s minimise the intro character was gone: the game's clock ran on while minimised or jumped ahead after the restore"; return 1; }
      # ... and goes on from there: it leaves when the intro's 3.0 s are up, counting only the
      # time in view, neither at once (a jump) nor never.
      for _ in $(seq 60); do
        [[ $(colour_here) != "$standing" ]] && break
        sleep 0.1
      done
      left=$(date +%s%N)
      [[ $(colour_here) != "$standing" ]] || { problem="the intro character never left after the restore: the game stood still"; return 1; }
      in_view_ms=$(((minimised - level_start + left - restored) / 1000000))
      (( in_view_ms >= 2500 )) || { problem="the intro character left after ${in_view_ms} ms of the level in view, before its 3.0 s: the clock jumped"; return 1; }
      (( in_view_ms <= 6000 )) || { problem="the intro character left only after ${in_view_ms} ms of the level in view, long after its 3.0 s"; return 1; }
      sounds "$quiet_from" "$quiet_to" && { problem="the music played on while the window was minimised"; return 1; }
      local played_from=$(($(sound_at) - $(tenths 5)))
      sleep 0.6
      sounds "$played_from" "$(sound_at)" || { problem="the music did not play again after the restore"; return 1; }
      return 0
    }
    back_to_level_selection() {
      local ads
      ads=$(count_of showInterstitial)
      xdotool windowfocus --sync "$win" key Escape
      wait_until count_above showInterstitial "$ads" || fail "the back key did not lead from level 1 to level selection"
      sleep 1
    }
    # A game that runs on while minimised, or jumps, fails every try; a machine too busy to keep
    # to the intro's timing once gets another.
    problems=""
    for try in 1 2 3; do
      intro_through_a_minimise && break
      problems+="${problems:+; }try $try: $problem"
      (( try < 3 )) || fail "$problems"
      echo "  try $try: $problem; once more" >&2
      back_to_level_selection
    done

    # The sound switched off in the level: the settings item opens its column, then the music
    # item (design points (962, 584) and (962, 384)).
    settings_lines=$(count_of "tag=")
    tap 962 184
    wait_until count_above "tag=" "$settings_lines" || fail "the settings item did not open its column"
    sleep 0.8
    tap 962 384
    sleep 1   # the tap's own sound ends
    quiet_from=$(sound_at)
    sleep 0.5
    sounds "$quiet_from" "$(sound_at)" && fail "the music item did not switch the sound off"
    xdotool windowminimize "$win"
    wait_until hidden || fail "the window was not minimised a second time"
    sleep 1
    xdotool windowactivate "$win"
    wait_until eval '! hidden' || fail "the window was not restored a second time"
    sleep 1
    sounds "$quiet_from" "$(sound_at)" && fail "with the sound switched off, a minimise and restore brought the music back"
    echo "  the intro stood through a 5 s minimise and went on: the level was in view ${in_view_ms} ms when its character left"
    ;;
  back)
    start_display 1400x900 wm || fail "no display"
    launch 1024x768
    sleep 1   # the title is built and shown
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
if [ "$mode" != fit ] && [ -s "$log.stdout" ]; then
  fail "the app wrote to stdout, not to the one stream of its log: $(cat "$log.stdout")"
fi
echo "check_desktop_play: $mode passed"
