#!/usr/bin/env bash
# The long soak: the seeded monkey plays many seeds, each in a process of its own, several at a
# time, then prints how many events each screen got (per seed and in all) and every finding
# with the command that replays it.
# Usage: scripts/soak.sh [-b build-dir] [-s first-last] [-e events-per-seed] [-j processes]
# Defaults: build/ (made by scripts/test.sh), seeds 1000-1007, 150000 events each (1.2 million
# in all), one process a core.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
seeds=1000-1007
events=150000
jobs=$(nproc)
while getopts "b:s:e:j:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    s) seeds=$OPTARG ;;
    e) events=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,7p' "$0"; exit 2 ;;
  esac
done
first=${seeds%-*}
last=${seeds#*-}

[ -d "$build" ] || "$here/scripts/setup.sh" "$build"
cmake --build "$build" -j"$jobs" --target monkey_tests >/dev/null
binary=$build/tests/monkey_tests
out=$(mktemp -d "${TMPDIR:-/tmp}/soak-XXXXXX")

export binary events out
export SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless
# In a sanitized build: the JVM handles its own SIGSEGVs and keeps memory until exit.
export ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
start=$(date +%s)
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
  'GAME_MONKEY_SEEDS={} GAME_MONKEY_EVENTS=$events "$binary" --gtest_filter="Seeds/MonkeyRun.*" \
     >"$out/seed-{}.log" 2>&1 || echo {} >>"$out/failed"'
elapsed=$(( $(date +%s) - start ))

echo "== events per screen"
cat "$out"/seed-*.log | awk '
  $1 == "monkey:" && $2 == "seed" && $4 == "screen" { seed[$3] += $6; screen[$5] += $6; total += $6 }
  END {
    for (s in screen) printf "  %-24s %10d\n", s, screen[s] | "sort"
    close("sort")
    printf "  %-24s %10d\n", "all screens", total
  }'
echo "== per seed"
grep -h "^monkey: seed [0-9]*: " "$out"/seed-*.log | sort -t' ' -k3n | sed 's/^monkey: /  /'
echo "== findings"
if [ -s "$out/failed" ]; then
  for s in $(sort -n "$out/failed"); do
    grep -h -A20 "^monkey: seed $s, event" "$out/seed-$s.log" || tail -20 "$out/seed-$s.log"
  done
  echo "soak: $(wc -l <"$out/failed") of $((last - first + 1)) seeds found faults (${elapsed} s; logs in $out)"
  exit 1
fi
echo "  none"
echo "soak: seeds $first to $last, $events events each, ${elapsed} s (logs in $out)"
