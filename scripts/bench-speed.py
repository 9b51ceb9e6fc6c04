#!/usr/bin/env python3
"""Headless speed over whole autoplayed runs, start-up times and peak memory, each beside its
reference measured in the same run (medians of --repeat runs, game and reference interleaved, so
that a busy machine slows both alike):

  autoplay, game seconds per wall second   beside a bare simulation world of the game's doll
                                           stepping as many fixed steps
  headless start to the first level frame  beside a process that does nothing
  first frame in the window                beside an empty SDL window with a GL context
  (software GL, no sound device)
  peak memory (maximum resident set)       beside a process that does nothing

"A process that does nothing" is `firstaid_reference nothing`: linked as the game is (its own
libraries, Bullet, SQLite; SDL and fontconfig opened only when called), it starts and ends, so it is
what any process with what the game must link costs. Peak memory is read by firstaid_peak_memory, a
launcher linking only the C library (a child of this script would report the script's memory).

The autoplayer declines offers (--offers decline) so that every run plays the same levels and
screens, without shop visits.

Usage: scripts/bench-speed.py [--build build/release] [--repeat 5] [--levels 3,30]
Build the release preset first (make release)."""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

STEP = 0.02  # s, the fixed physics step
LEVEL_SCENE = "scenes/levels/Street1.scene"


def run(cmd, env=None):
    """Wall seconds of one process; fails loudly on a bad exit."""
    start = time.perf_counter()
    proc = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wall = time.perf_counter() - start
    if proc.returncode != 0:
        err = proc.stderr.decode(errors="replace").strip()
        sys.exit(f"bench-speed: {' '.join(cmd)} exited {proc.returncode}: {err}")
    return wall


def run_peak(peak_memory, cmd, scratch):
    """Wall seconds and peak resident kibibytes of one process. The peak is read by a small
    launcher (firstaid_peak_memory): a child of this script would report the script's own
    resident memory whenever that is the larger, since the kernel keeps the peak across exec."""
    out = os.path.join(scratch, "peak")
    wall = run([peak_memory, out] + cmd)
    with open(out) as f:
        return wall, int(f.read())


def last_time(trace):
    last = None
    with open(trace, "rb") as f:
        for line in f:
            last = line
    return json.loads(last)["time"]


def autoplay(game, reference, peak_memory, levels, repeat, scratch):
    ours, bare, peaks, seconds = [], [], [], 0.0
    for i in range(repeat):
        data = os.path.join(scratch, f"autoplay-{levels}-{i}")
        trace = os.path.join(scratch, f"autoplay-{levels}-{i}.jsonl")
        wall, peak = run_peak(peak_memory, [game, "run", "--data-dir", data, "--autoplay", "--offers", "decline", "--until",
                          f"level:{levels}", "--seconds", str(300 * levels), "--trace", trace],
                              scratch)
        seconds = last_time(trace)
        ours.append(seconds / wall)
        peaks.append(peak)
        out = subprocess.run([reference, "doll-world", str(round(seconds / STEP))],
                             check=True, capture_output=True, text=True).stdout
        bare.append(seconds / float(out))
    return statistics.median(ours), statistics.median(bare), max(peaks), seconds


def startup(cmd, reference_cmd, repeat, env=None):
    ours, ref = [], []
    for _ in range(repeat):
        ours.append(run(cmd, env) * 1000)
        ref.append(run(reference_cmd, env) * 1000)
    return statistics.median(ours), statistics.median(ref)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--levels", default="3,30")
    parser.add_argument("--no-window", action="store_true", help="skip the windowed start")
    args = parser.parse_args()
    game = os.path.join(args.build, "src", "firstaid")
    reference = os.path.join(args.build, "benches", "firstaid_reference")
    peak_memory = os.path.join(args.build, "benches", "firstaid_peak_memory")
    for program in (game, reference, peak_memory):
        if not os.access(program, os.X_OK):
            sys.exit(f"bench-speed: {program} is missing: build the release preset (make release)")

    rows = []
    with tempfile.TemporaryDirectory(prefix="firstaid-bench-", dir="/dev/shm"
                                     if os.path.isdir("/dev/shm") else None) as scratch:
        # What the process itself holds before it does anything: its libraries and their data.
        base = max(run_peak(peak_memory, [reference, "nothing"], scratch)[1] for _ in range(3))
        for levels in [int(n) for n in args.levels.split(",")]:
            print(f"autoplaying to level {levels} ({args.repeat} runs)...", file=sys.stderr)
            ours, bare, peak, seconds = autoplay(game, reference, peak_memory, levels, args.repeat,
                                                scratch)
            rows.append((f"headless autoplay --until level:{levels} ({seconds:.0f} game s), "
                         "game s per wall s", f"{ours:.0f}x", f"bare doll world {bare:.0f}x"))
            rows.append((f"peak memory, --until level:{levels}", f"{peak / 1024:.1f} MiB",
                         f"empty process {base / 1024:.1f} MiB"))

        print("timing the headless start...", file=sys.stderr)
        data = os.path.join(scratch, "start")
        ours, ref = startup([game, "run", "--data-dir", data, "--scene", LEVEL_SCENE,
                             "--frames", "1"], [reference, "nothing"], args.repeat)
        rows.append(("headless start to the first level frame (whole process)",
                     f"{ours:.1f} ms", f"empty process {ref:.1f} ms"))

        if not args.no_window:
            print("timing the windowed start...", file=sys.stderr)
            env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"),
                       LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="none")
            window = os.path.join(scratch, "window")
            for label, extra in (("first frame in the window", []),
                                 ("first level frame in the window", ["--scene", LEVEL_SCENE])):
                ours, ref = startup([game, "play", "--data-dir", window, "--seconds", "0.001"]
                                    + extra, [reference, "empty-window"], args.repeat, env)
                rows.append((f"{label} (software GL, no sound device; whole process)",
                             f"{ours:.0f} ms", f"empty SDL window {ref:.0f} ms"))

    width = max(len(r[0]) for r in rows)
    print(f"{'measure':<{width}}  {'ours':>10}  reference (same run)")
    for name, value, ref in rows:
        print(f"{name:<{width}}  {value:>10}  {ref}")


if __name__ == "__main__":
    main()
