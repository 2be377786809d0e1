# Sourced by the desktop checks: a virtual X display of their own, with or without a window manager.
#   start_display WIDTHxHEIGHT [wm]  starts Xvfb on a display number that the server picks for
#                                     itself (so that checks run side by side never share one),
#                                     exports DISPLAY and, with "wm", starts openbox and waits
#                                     until it manages the screen;
#   stop_display                      ends what start_display started.
# Needs: Xvfb, xprop, and openbox for "wm".

display_pids=()

start_display() {
  local size=$1 wm=${2:-} number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  display_pids+=($!)
  for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.05; done
  local number
  number=$(tr -dc '0-9' <"$number_file")
  rm -f "$number_file"
  [ -n "$number" ] || { echo "display: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$number"
  [ "$wm" = wm ] || return 0
  local wm_log
  wm_log=$(mktemp)
  openbox >"$wm_log" 2>&1 &
  display_pids+=($!)
  # The window manager owns the screen once it names its check window on the root.
  for _ in $(seq 200); do
    if [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; then
      rm -f "$wm_log"
      return 0
    fi
    sleep 0.05
  done
  echo "display: the window manager did not start on $DISPLAY: $(cat "$wm_log")" >&2
  rm -f "$wm_log"
  return 1
}

stop_display() {
  # Last started first: the app, then the window manager, then the display they stand on.
  local i
  for ((i = ${#display_pids[@]} - 1; i >= 0; i--)); do
    kill "${display_pids[i]}" 2>/dev/null || true
    wait "${display_pids[i]}" 2>/dev/null || true
  done
  display_pids=()
}
