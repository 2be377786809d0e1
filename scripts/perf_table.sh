#!/usr/bin/env bash
# Runs the screen benchmark of a Release build and prints docs/PERFORMANCE.md: the medians of
# three repetitions of every frame, build and photo figure, and one run of the memory cycles,
# each against its goal, with the machine's load and the commit the run was made from.
# Usage: scripts/perf_table.sh [release-build-dir] > docs/PERFORMANCE.md
#   (configure and build it first: cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release &&
#    cmake --build build-release --target screen_bench)
# BENCH_MEMORY_CYCLES sets the number of cycles through every screen (default 50).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-release}
bench=$build/bench/screen_bench
if [ ! -x "$bench" ]; then
  echo "perf_table: no $bench; build the screen_bench target of a Release build first" >&2
  exit 2
fi
# The page names the commit the figures come from: the sources must be that commit's.
if [ -n "$(git -C "$here" status --porcelain --untracked-files=no -- . ':!docs/PERFORMANCE.md')" ]; then
  echo "perf_table: the tree has changes that are not committed; commit them, rebuild and run again" >&2
  exit 2
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy BENCH_MEMORY_CYCLES=${BENCH_MEMORY_CYCLES:-50}
load_before=$(cat /proc/loadavg)
"$bench" --benchmark_filter='^(Frame|Peer|Build|Photo)/' --benchmark_repetitions=3 \
  --benchmark_out="$out/figures.json" --benchmark_out_format=json >/dev/null
"$bench" --benchmark_filter='^Memory/' --benchmark_out="$out/memory.json" --benchmark_out_format=json >/dev/null
load_after=$(cat /proc/loadavg)

python3 - "$out/figures.json" "$out/memory.json" "$here" "$(git -C "$here" rev-parse --short HEAD)" \
  "$load_before" "$load_after" <<'PY'
import json, os, re, sys

figures, memory, tree, commit, load_before, load_after = sys.argv[1:7]
frame_ms = 1000.0 / 60.0

def load(path):
    with open(path) as f:
        data = json.load(f)
    return data["context"], data["benchmarks"]

context, runs = load(figures)
_, memory_runs = load(memory)

# Medians by benchmark name (the name before "/iterations:" or "/manual_time").
def base(name):
    return re.sub(r"/(iterations:\d+|manual_time|real_time|repeats:\d+).*$", "", name)

median = {}
for run in runs:
    if run.get("aggregate_name") == "median":
        median[base(run["run_name"])] = run
if not median:   # a single repetition: its own figures
    for run in runs:
        median[base(run["name"])] = run

def ms(run):
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run.get("time_unit", "ns")]
    return run["real_time"] * unit

def ok(flag):
    return "yes" if flag else "**no**"

def loadavg(line):
    parts = line.split()
    return f"{parts[0]}, {parts[1]}, {parts[2]} (running/threads {parts[3]})"

screens, sizes = [], []
for name in median:
    m = re.match(r"Frame/([^/]+)/null$", name)
    if m:
        screens.append(m.group(1))
    m = re.match(r"Frame/[^/]+/gles2/(\d+x\d+)$", name)
    if m and m.group(1) not in sizes:
        sizes.append(m.group(1))

print("# Performance")
print()
print("Made by `scripts/perf_table.sh` from one run of `bench/screen_bench` (Release, headless GL on")
print(f"llvmpipe; commit {commit}; {context.get('num_cpus')} CPUs). The machine's load (`/proc/loadavg`:")
print("1, 5 and 15 minute averages) was")
print(f"{loadavg(load_before)} at the start of the run and {loadavg(load_after)} at its end:")
print("other work shared the machine, so the wall times below are those of a busy machine. Times are")
print("medians of three repetitions. A frame is 16.7 ms.")
print()
print("## Frames of each screen once it stands")
print()
print("Main thread: the engine thread's time for the frame (until its frame call returns: timers,")
print("actions, the scene's drawing and the GL calls). Finished: until GL has carried the frame out")
print("(`glFinish` after it), what a player waits for. The peer is SDL2's own 2D renderer (its GLES 2")
print("backend on the same llvmpipe, in the same run), drawing the same quads of the same frame with")
print("the same pictures, blends and vertex colours, one geometry call a run, into a target of the")
print("same size. Draw calls are the engine's; runs are the runs of on-screen quads counted from what")
print("the scene submits (consecutive visible quads sharing a picture and a blend, whatever their")
print("colour and opacity), the least number of draw calls the frame needs. Skipped: quads left out")
print("as unseen (off the frame, or clear). The null renderer's figure is the engine's own work alone.")
for size in sizes:
    print()
    print(f"### {size.replace('x', ' x ')}")
    print()
    print("| screen | null renderer (µs) | main thread (ms) | finished (ms) | finished, % of a frame |"
          " SDL2: main thread (ms) | SDL2: finished (ms) | draw calls | runs | quads | skipped |"
          " goal: main thread ≤ 2 % of a frame, calls = runs |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for s in screens:
        gl = median.get(f"Frame/{s}/gles2/{size}")
        if not gl:
            continue
        null = median.get(f"Frame/{s}/null")
        peer = median.get(f"Peer/{s}/sdl2/{size}")
        null_text = f"{ms(null) * 1000:.1f}" if null and size == sizes[0] else "-"
        main = gl["mainMs"]
        calls, quad_runs = int(gl["drawCalls"]), int(gl["runs"])
        peer_main = f"{peer['mainMs']:.3f}" if peer else "-"
        peer_done = f"{ms(peer):.3f}" if peer else "-"
        print(f"| {s} | {null_text} | {main:.3f} | {ms(gl):.3f} | {ms(gl) / frame_ms * 100:.1f} |"
              f" {peer_main} | {peer_done} | {calls} | {quad_runs} | {int(gl['quads'])} | {int(gl['skipped'])} |"
              f" {ok(main / frame_ms * 100 <= 2.0 and calls == quad_runs)} |")
print()
print("## Building a screen and drawing its first frame (GLES 2, 1366 x 768)")
print()
print("Cold: from an empty picture cache. The time runs from the request to show the screen until")
print("the engine thread returns from its first frame: the build reads every picture file the screen")
print("names (and its particle files); the first frame waits for the decoding, on the worker pool, of")
print("the pictures it draws, and uploads them. Pictures that first show later (a character walking")
print("in, a panel sliding in) are decoded and uploaded when they do: the longest frame of the rest of")
print("the screen's first second is beside it, finished, with the uploads it made over that second.")
print("Warm: every picture already cached and uploaded.")
print()
print("| screen | pictures | uploads in the first frame | cold: main thread (ms) | cold: finished (ms) |"
      " longest later frame in the first second (ms) | uploads later in the first second |"
      " warm (ms) | goal: cold main thread ≤ 8 ms |")
print("|---|---|---|---|---|---|---|---|---|")
for s in screens:
    cold, warm = median.get(f"Build/{s}/cold"), median.get(f"Build/{s}/warm")
    if not cold or not warm:
        continue
    print(f"| {s} | {int(cold['pictures'])} | {cold['firstUploads']:.0f} | {ms(cold):.2f} | {cold['finishedMs']:.2f} |"
          f" {cold['longestLaterMs']:.2f} | {cold['laterUploads']:.0f} | {ms(warm):.2f} | {ok(ms(cold) <= 8.0)} |")
print()
print("## The photo (1366 x 768, RGB)")
print()
whole = median.get("Photo/whole")
if whole:
    print(f"Whole photo (draw off-screen, read back, encode, atomic write): **{ms(whole):.2f} ms**"
          f" ({int(whole['bytes'])} bytes); goal ≤ 15 ms: {ok(ms(whole) <= 15.0)}.")
    print()
print("Wall: the time the encoding takes. CPU: the CPU time of every thread of the process meanwhile")
print("(the engine's encoder compresses strips of rows side by side on its worker pool, the others")
print("run on one thread).")
print()
libpng = median.get("Photo/encode/libpng_defaults")
print("| encoder | wall (ms) | CPU (ms) | bytes | times faster than the reference library's defaults: wall | CPU |")
print("|---|---|---|---|---|---|")
for name in sorted((n for n in median if n.startswith("Photo/encode/")), key=lambda n: ms(median[n])):
    run = median[name]
    wall_ratio = f"{ms(libpng) / ms(run):.2f}" if libpng else "-"
    cpu_ratio = f"{libpng['cpuMs'] / run['cpuMs']:.2f}" if libpng and run["cpuMs"] > 0 else "-"
    label = name.split("/", 2)[2]
    if label == "engine":
        label = "**engine (the photo's encoder)**"
    print(f"| {label} | {ms(run):.2f} | {run['cpuMs']:.2f} | {int(run['bytes'])} | {wall_ratio} | {cpu_ratio} |")
engine = median.get("Photo/encode/engine")
if engine and libpng:
    wall = ms(libpng) / ms(engine)
    cpu = libpng["cpuMs"] / engine["cpuMs"] if engine["cpuMs"] > 0 else 0
    print()
    print(f"Goals: the engine's encoding ≥ 8x faster than the defaults in wall time: {wall:.2f}x, {ok(wall >= 8.0)};"
          f" ≥ 2.5x in CPU time: {cpu:.2f}x, {ok(cpu >= 2.5)}.")
print()
print("## Memory over many cycles through every screen (GLES 2, 1366 x 768)")
print()
print("Resident sizes after each cycle: as the process holds them (the game never hands freed heap")
print("pages back itself), and after handing them back (`malloc_trim`).")
print()
print("| resident size | cycles | after the first (MB) | after the last (MB) | change | mean of the last ten (MB) | least, most over all cycles (MB) | pictures cached: most, at the end | goal: within 5 % |")
print("|---|---|---|---|---|---|---|---|---|")
for run in memory_runs:
    for label, p in (("untrimmed", "rss"), ("trimmed", "trimmedRss")):
        growth = run[p + "GrowthPct"]
        print(f"| {label} | {int(run['cyclesRun'])} | {run[p + 'AfterFirstMB']:.1f} | {run[p + 'AfterLastMB']:.1f} |"
              f" {growth:+.2f} % | {run[p + 'LastTenMeanMB']:.1f} | {run[p + 'LeastMB']:.1f}, {run[p + 'MostMB']:.1f} |"
              f" {int(run['picturesMost'])}, {int(run['picturesEnd'])} | {ok(abs(growth) <= 5.0)} |")
print()
levels = sorted(d for d in os.listdir(os.path.join(tree, "levels")) if re.fullmatch(r"level\d+", d))
missing = [d for d in levels if d not in screens]
print("## Not measured")
print()
print(", ".join(missing) + ": not in this run." if missing else "Every screen in the tree was measured.")
PY
