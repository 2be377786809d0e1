# shellcheck shell=bash
# Sourced by the desktop checks: a virtual X display of their own, with or without a window manager.
#   start_display WIDTHxHEIGHT [wm]  starts Xvfb on a display number that the server picks for
#                                     itself (so that checks run side by side never share one),
#                                     exports DISPLAY and, with "wm", starts openbox and waits
#                                     until it manages the screen;
#   stop_display                      ends what start_display started.
# Needs: Xvfb, xprop, and openbox for "wm".

display_pids=()

start_display() {
  local size=$1 wm=${2:-} number_file server_log number server wm_log manager
  number_file=$(mktemp)
  server_log=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" >"$server_log" 2>&1 &
  server=$!
  display_pids+=("$server")
  # A busy machine may take several seconds for either the display or the window manager.
  for _ in $(seq 600); do [ -s "$number_file" ] && break; sleep 0.05; done
  number=$(tr -dc '0-9' <"$number_file")
  rm -f "$number_file"
  if [ -z "$number" ] || ! kill -0 "$server" 2>/dev/null; then
    echo "display: Xvfb did not start: $(cat "$server_log")" >&2
    rm -f "$server_log"
    return 1
  fi
  export DISPLAY=":$number"
  [ "$wm" = wm ] || { rm -f "$server_log"; return 0; }
  wm_log=$(mktemp)
  # The window manager owns the screen once it names its check window on the root; one that
  # ends before that (a busy display may turn it away) is started again.
  for _ in 1 2 3; do
    openbox >"$wm_log" 2>&1 &
    manager=$!
    for _ in $(seq 600); do
      if [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; then
        display_pids+=("$manager")
        rm -f "$wm_log" "$server_log"
        return 0
      fi
      kill -0 "$manager" 2>/dev/null || break
      sleep 0.05
    done
    kill "$manager" 2>/dev/null || true
    wait "$manager" 2>/dev/null || true
  done
  echo "display: the window manager did not start on $DISPLAY: $(cat "$wm_log"); the display: $(cat "$server_log")" >&2
  rm -f "$wm_log" "$server_log"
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
