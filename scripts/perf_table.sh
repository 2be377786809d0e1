#!/usr/bin/env bash
# Runs the screen benchmark of a Release build and prints docs/PERFORMANCE.md: the medians of
# five repetitions of every frame, build and photo figure, and one run of the memory cycles,
# each against its goal.
# Usage: scripts/perf_table.sh [release-build-dir] > docs/PERFORMANCE.md
#   (configure and build it first: cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release &&
#    cmake --build build-release --target screen_bench)
# BENCH_MEMORY_CYCLES sets the number of cycles through every screen (default 100).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-release}
bench=$build/bench/screen_bench
if [ ! -x "$bench" ]; then
  echo "perf_table: no $bench; build the screen_bench target of a Release build first" >&2
  exit 2
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy
"$bench" --benchmark_filter='^(Frame|Build|Photo)/' --benchmark_repetitions=5 \
  --benchmark_out="$out/figures.json" --benchmark_out_format=json >/dev/null
"$bench" --benchmark_filter='^Memory/' --benchmark_out="$out/memory.json" --benchmark_out_format=json >/dev/null

python3 - "$out/figures.json" "$out/memory.json" "$here" "$(git -C "$here" rev-parse --short HEAD)" <<'EOF'
import json, os, re, sys

figures, memory, tree, commit = sys.argv[1:5]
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

screens = []
for name in median:
    m = re.match(r"Frame/([^/]+)/null$", name)
    if m:
        screens.append(m.group(1))

print("# Performance")
print()
print("Made by `scripts/perf_table.sh` from one run of `bench/screen_bench` (Release, headless GL on")
print(f"llvmpipe, 1366 x 768; commit {commit}; {context.get('num_cpus')} CPUs, load average at the start")
load_avg = context.get("load_avg") or []
print(f"{', '.join(f'{x:.1f}' for x in load_avg) if load_avg else 'unknown'}). Times are medians of five")
print("repetitions, wall-clock on the engine thread; GL work that llvmpipe still has queued is finished")
print("outside the timed part. A frame is 16.7 ms.")
print()
print("## Frames of each screen once it stands")
print()
print("Draw calls are the GLES 2 renderer's; runs are the runs of on-screen quads counted from what")
print("the scene submits (consecutive visible quads sharing a picture and a blend state), the least")
print("number of draw calls the frame needs. Skipped: quads left out as unseen (off the frame, or clear).")
print()
print("| screen | null renderer (µs) | GLES 2 (ms) | % of a frame | draw calls | runs | quads | skipped | goal: ≤ 2 %, calls = runs |")
print("|---|---|---|---|---|---|---|---|---|")
for s in screens:
    null = median[f"Frame/{s}/null"]
    gl = median.get(f"Frame/{s}/gles2")
    if not gl:
        continue
    pct = ms(gl) / frame_ms * 100
    calls, quad_runs = int(gl["drawCalls"]), int(gl["runs"])
    print(f"| {s} | {ms(null) * 1000:.1f} | {ms(gl):.3f} | {pct:.2f} | {calls} | {quad_runs} | {int(gl['quads'])} |"
          f" {int(gl['skipped'])} | {ok(pct <= 2.0 and calls == quad_runs)} |")
print()
print("## Building a screen and drawing its first frame (GLES 2)")
print()
print("Cold: from an empty picture cache, every picture read, decoded on the worker pool and")
print("uploaded. Warm: every picture already cached.")
print()
print("| screen | pictures | cold (ms) | warm (ms) | cold in frames | goal: cold ≤ 8 ms |")
print("|---|---|---|---|---|---|")
for s in screens:
    cold, warm = median.get(f"Build/{s}/cold"), median.get(f"Build/{s}/warm")
    if not cold or not warm:
        continue
    print(f"| {s} | {int(cold['pictures'])} | {ms(cold):.2f} | {ms(warm):.2f} | {ms(cold) / frame_ms:.2f} |"
          f" {ok(ms(cold) <= 8.0)} |")
print()
print("## The photo (1366 x 768, RGB)")
print()
whole = median.get("Photo/whole")
if whole:
    print(f"Whole photo (draw off-screen, read back, encode, atomic write): **{ms(whole):.2f} ms**"
          f" ({int(whole['bytes'])} bytes); goal ≤ 15 ms: {ok(ms(whole) <= 15.0)}.")
    print()
libpng = median.get("Photo/encode/libpng_defaults")
print("| encoder | ms | bytes | times faster than the reference library's defaults |")
print("|---|---|---|---|")
for name in sorted((n for n in median if n.startswith("Photo/encode/")), key=lambda n: ms(median[n])):
    run = median[name]
    ratio = f"{ms(libpng) / ms(run):.2f}" if libpng else "-"
    label = name.split("/", 2)[2]
    if label == "engine":
        label = "**engine (the photo's encoder)**"
    print(f"| {label} | {ms(run):.2f} | {int(run['bytes'])} | {ratio} |")
engine = median.get("Photo/encode/engine")
if engine and libpng:
    print()
    print(f"Goal: the engine's encoding ≥ 4x faster than the defaults: {ms(libpng) / ms(engine):.2f}x,"
          f" {ok(ms(libpng) / ms(engine) >= 4.0)}.")
print()
print("## Memory over many cycles through every screen")
print()
print("Resident sizes are read after freed heap pages are handed back to the system (malloc_trim).")
print()
print("| cycles | RSS after the first (MB) | after the last (MB) | change | mean of the last ten (MB) | least, most over all cycles (MB) | pictures cached: most, at the end | goal: within 5 % |")
print("|---|---|---|---|---|---|---|---|")
for run in memory_runs:
    growth = run["growthPct"]
    print(f"| {int(run['cyclesRun'])} | {run['rssAfterFirstMB']:.1f} | {run['rssAfterLastMB']:.1f} | {growth:+.2f} % |"
          f" {run['rssLastTenMeanMB']:.1f} | {run['rssLeastMB']:.1f}, {run['rssMostMB']:.1f} |"
          f" {int(run['picturesMost'])}, {int(run['picturesEnd'])} | {ok(abs(growth) <= 5.0)} |")
print()
levels = sorted(d for d in os.listdir(os.path.join(tree, "levels")) if re.fullmatch(r"level\d+", d))
missing = [d for d in levels if d not in screens]
print("## Not measured")
print()
print(", ".join(missing) + ": not in this run." if missing else "Every screen in the tree was measured.")
EOF
