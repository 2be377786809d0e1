#!/usr/bin/env python3
"""Plants faults in the source one at a time, rebuilds, runs the tests that should catch each,
and puts the source back. It reports, per area, how many planted faults the suite caught.

Faults are listed in scripts/faults/<area>.py, each file defining FAULTS, a list of dicts:
    name    short words for what the fault does ("the bin takes rubbish one unit short")
    file    the source file, relative to the repository root
    old     text that occurs exactly once in that file
    new     what it becomes
  or, for a fault that changes more than one place,
    edits   a list of {"file", "old", "new"} dicts, applied together
  and, to choose the tests that should catch it (either or both; the area's defaults otherwise):
    suites  test suites by executable name ("level1_tests"): the tests that carry its ctest label
    tests   a ctest -R regular expression
    targets the build targets to rebuild before the tests run: by default the suites' own
            executables when suites are named, else everything
An area file may set SUITES, TESTS and TARGETS, the defaults of its faults.

Usage: scripts/plant_faults.py [-b build-dir] [-j jobs] [area ...] [--only NAME-SUBSTRING]
                               [--results FILE] [--compare FILE] [--missed-first FILE] [--list]
The build folder (default build-faults) is configured on first use. The source is restored after
every fault, also when the run is interrupted or terminated. --results writes every fault's
outcome as JSON, after each fault; --compare reads such a file from an earlier run (say, before
the tests changed) and reports both counts side by side; --missed-first plants first, in each
area, the faults that such a file does not record as caught.
"""
import argparse
import importlib.util
import json
import os
import pathlib
import signal
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FAULTS_DIR = ROOT / "scripts" / "faults"


def load_area(path):
    spec = importlib.util.spec_from_file_location(path.stem, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    suites = getattr(module, "SUITES", None)
    tests = getattr(module, "TESTS", None)
    targets = getattr(module, "TARGETS", None)
    faults = []
    for fault in module.FAULTS:
        fault = dict(fault)
        fault.setdefault("suites", suites)
        fault.setdefault("tests", tests)
        fault.setdefault("targets", targets if targets is not None else fault["suites"])
        if "edits" not in fault:
            fault["edits"] = [{"file": fault["file"], "old": fault["old"], "new": fault["new"]}]
        faults.append(fault)
    return faults


def run(cmd, **kw):
    return subprocess.run(cmd, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kw)


def configure(build):
    if not (build / "CMakeCache.txt").exists():
        r = run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                 "-DGAME_BUILD_BENCH=OFF"])
        if r.returncode != 0:
            sys.exit("configure failed:\n" + r.stdout)


def build_all(build, jobs, targets=None):
    cmd = ["cmake", "--build", str(build), "-j", str(jobs)]
    if targets:
        cmd += ["--target", *targets]
    return run(cmd)


def ctest_selection(fault):
    args = []
    if fault.get("suites"):
        args += ["-L", "^(" + "|".join(fault["suites"]) + ")$"]
    if fault.get("tests"):
        args += ["-R", fault["tests"]]
    return args


def check(fault):
    """Why the fault cannot be planted, or None."""
    if not fault.get("suites") and not fault.get("tests"):
        return "invalid: no suites or tests named"
    for edit in fault["edits"]:
        text = (ROOT / edit["file"]).read_text()
        count = text.count(edit["old"])
        if count != 1:
            return f"invalid: the old text occurs {count} times in {edit['file']}"
    return None


def plant_one(fault, build, jobs):
    """Returns 'caught', 'missed' or 'invalid: why'."""
    problem = check(fault)
    if problem:
        return problem
    originals = {}
    try:
        for edit in fault["edits"]:
            path = ROOT / edit["file"]
            originals.setdefault(path, path.read_text())
            path.write_text(path.read_text().replace(edit["old"], edit["new"]))
        built = build_all(build, jobs, fault["targets"])
        if built.returncode != 0:
            return "invalid: does not build"
        tested = run(["ctest", "--test-dir", str(build), *ctest_selection(fault), "-j", str(jobs),
                      "--timeout", "300", "--stop-on-failure"])
        if "No tests were found" in tested.stdout:
            return "invalid: no test matches " + " ".join(ctest_selection(fault))
        return "caught" if tested.returncode != 0 else "missed"
    finally:
        for path, original in originals.items():
            path.write_text(original)
            # Keep the file's time newer than its objects so the next build recompiles it.
            os.utime(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("areas", nargs="*")
    parser.add_argument("-b", "--build", default=str(ROOT / "build-faults"))
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--only", default="")
    parser.add_argument("--results", help="write every outcome to this JSON file")
    parser.add_argument("--compare", help="an earlier --results file to set beside this run")
    parser.add_argument("--missed-first", help="an earlier --results file: its missed faults are planted first")
    parser.add_argument("--list", action="store_true", help="list the faults and check they can be planted")
    args = parser.parse_args()
    # A terminated run unwinds like an interrupted one, so the planted source is put back.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))

    files = sorted(FAULTS_DIR.glob("*.py"))
    if args.areas:   # in the order given
        files = [FAULTS_DIR / f"{area}.py" for area in args.areas if (FAULTS_DIR / f"{area}.py").exists()]
    areas = [(f.stem, [x for x in load_area(f) if args.only in x["name"]]) for f in files]
    if args.missed_first:
        known = json.loads(pathlib.Path(args.missed_first).read_text())
        areas = [(area, sorted(faults, key=lambda x: known.get(area, {}).get(x["name"]) == "caught"))
                 for area, faults in areas]

    if args.list:
        bad = 0
        for area, faults in areas:
            print(f"== {area}: {len(faults)}")
            for fault in faults:
                problem = check(fault)
                bad += bool(problem)
                print(f"  {problem or 'ok':8s} {fault['name']}")
        return 1 if bad else 0

    build = pathlib.Path(args.build).resolve()
    configure(build)
    first = build_all(build, args.jobs)
    if first.returncode != 0:
        sys.exit("the unplanted tree does not build:\n" + first.stdout[-4000:])

    earlier = json.loads(pathlib.Path(args.compare).read_text()) if args.compare else {}
    results = {}
    try:
        for area, faults in areas:
            print(f"== {area}", flush=True)
            results[area] = {}
            for fault in faults:
                result = plant_one(fault, build, args.jobs)
                results[area][fault["name"]] = result
                print(f"  {result:8s} {fault['name']}", flush=True)
                if args.results:
                    pathlib.Path(args.results).write_text(json.dumps(results, indent=1) + "\n")
    finally:
        build_all(build, args.jobs)   # leave the build matching the restored source

    def counts(outcomes):
        valid = [r for r in outcomes.values() if r in ("caught", "missed")]
        return len(valid), valid.count("caught"), len(outcomes) - len(valid)

    ok = True
    if earlier:
        print("\n| area | planted | caught before | caught after | invalid |\n|---|---|---|---|---|")
    else:
        print("\n| area | planted | caught | invalid |\n|---|---|---|---|")
    for area, outcomes in results.items():
        planted, caught, invalid = counts(outcomes)
        ok = ok and planted == caught and invalid == 0
        if earlier:
            before = earlier.get(area, {})
            caught_before = sum(1 for name in outcomes if before.get(name) == "caught")
            print(f"| {area} | {planted} | {caught_before} | {caught} | {invalid} |")
        else:
            print(f"| {area} | {planted} | {caught} | {invalid} |")
    for area, outcomes in results.items():
        for name, result in outcomes.items():
            if result != "caught":
                print(f"still {result}: {area}: {name}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
