#!/usr/bin/env python3
"""Plants faults in the source one at a time, rebuilds, runs the tests that should catch each,
and puts the source back. It reports, per area, how many planted faults the suite caught.

Faults are listed in scripts/faults/<area>.py, each file defining FAULTS, a list of dicts:
    name   short words for what the fault does ("the bin takes rubbish one unit short")
    file   the source file, relative to the repository root
    old    text that occurs exactly once in that file
    new    what it becomes
    tests  a ctest -R regular expression naming the tests that should catch it

Usage: scripts/plant_faults.py [-b build-dir] [-j jobs] [area ...] [--only NAME-SUBSTRING]
The build folder (default build-faults) is configured on first use. The source is restored after
every fault, also when the run is interrupted.
"""
import argparse
import importlib.util
import os
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FAULTS_DIR = ROOT / "scripts" / "faults"


def load_area(path):
    spec = importlib.util.spec_from_file_location(path.stem, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.FAULTS


def run(cmd, **kw):
    return subprocess.run(cmd, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kw)


def configure(build):
    if not (build / "CMakeCache.txt").exists():
        r = run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                 "-DGAME_BUILD_BENCH=OFF"])
        if r.returncode != 0:
            sys.exit("configure failed:\n" + r.stdout)


def build_all(build, jobs):
    return run(["cmake", "--build", str(build), "-j", str(jobs)])


def plant_one(fault, build, jobs):
    """Returns 'caught', 'missed' or 'invalid: why'."""
    path = ROOT / fault["file"]
    original = path.read_text()
    count = original.count(fault["old"])
    if count != 1:
        return f"invalid: the old text occurs {count} times in {fault['file']}"
    try:
        path.write_text(original.replace(fault["old"], fault["new"]))
        built = build_all(build, jobs)
        if built.returncode != 0:
            return "invalid: does not build"
        tested = run(["ctest", "--test-dir", str(build), "-R", fault["tests"], "-j", str(jobs),
                      "--timeout", "300", "--stop-on-failure"])
        if "No tests were found" in tested.stdout:
            return f"invalid: no test matches {fault['tests']}"
        return "caught" if tested.returncode != 0 else "missed"
    finally:
        path.write_text(original)
        # Keep the file's time newer than its objects so the next build recompiles it.
        os.utime(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("areas", nargs="*")
    parser.add_argument("-b", "--build", default=str(ROOT / "build-faults"))
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    configure(build)
    first = build_all(build, args.jobs)
    if first.returncode != 0:
        sys.exit("the unplanted tree does not build:\n" + first.stdout[-4000:])

    files = sorted(FAULTS_DIR.glob("*.py"))
    if args.areas:
        files = [f for f in files if f.stem in args.areas]
    summary = []
    for f in files:
        caught = missed = invalid = 0
        print(f"== {f.stem}", flush=True)
        for fault in load_area(f):
            if args.only and args.only not in fault["name"]:
                continue
            result = plant_one(fault, build, args.jobs)
            print(f"  {result:8s} {fault['name']}", flush=True)
            if result == "caught":
                caught += 1
            elif result == "missed":
                missed += 1
            else:
                invalid += 1
        summary.append((f.stem, caught + missed, caught, invalid))
    build_all(build, args.jobs)  # leave the build matching the restored source
    print("\n| area | planted | caught | invalid |\n|---|---|---|---|")
    for area, planted, caught, invalid in summary:
        print(f"| {area} | {planted} | {caught} | {invalid} |")
    return 0 if all(p == c and i == 0 for _, p, c, i in summary) else 1


if __name__ == "__main__":
    sys.exit(main())
