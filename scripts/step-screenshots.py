#!/usr/bin/env python3
"""Headless screenshots of every step of every level, as the autoplayer plays them.

For each level scene it plays the level once with a trace to learn when each step starts (the
"Step i of n: Name" log lines), then again with a screenshot a moment after each step's start
(once its camera has blended in) and one in the middle of the wake-up. The pictures go to
docs/screenshots/<Level>-<i>-<Step>.png.

    scripts/step-screenshots.py [--build build/debug] [--size 432x768] [Level ...]
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

LEVELS = ["levels/Tutorial1", "levels/Tutorial2", "levels/Tutorial3", "levels/Street1",
          "levels/Park1", "levels/Beach1", "levels/Parking1", "bonus/Bonus1", "bonus/Bonus2"]
STEP = re.compile(r"Step (\d+) of (\d+): (\S+)")
# After a step starts: its camera blends in over a second.
SETTLED = 1.3
# Into the wake-up: the eyes open and the upper body sits up.
WAKING = 1.6


def play(game, scene, data, extra):
    os.makedirs(data, exist_ok=True)
    cmd = [game, "run", "--data-dir", data, "--scene", scene, "--autoplay",
           "--until", "state:SUCCESS"] + extra
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{scene}: {done.stderr.strip()}")


def step_starts(game, scene, data):
    trace = os.path.join(data, "trace.jsonl")
    play(game, scene, data, ["--trace", trace])
    starts = []
    with open(trace) as lines:
        for line in lines:
            event = json.loads(line)
            if event["kind"] != "log":
                continue
            found = STEP.fullmatch(event["text"])
            if found:
                starts.append((int(found[1]), found[3], event["time"]))
    return starts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/debug")
    parser.add_argument("--size", default="432x768")
    parser.add_argument("levels", nargs="*", help="level names (default: every level)")
    args = parser.parse_args()
    game = os.path.join(args.build, "src", "firstaid")
    out = "docs/screenshots"
    os.makedirs(out, exist_ok=True)
    levels = [l for l in LEVELS if not args.levels or os.path.basename(l) in args.levels]
    for level in levels:
        name = os.path.basename(level)
        scene = f"scenes/{level}.scene"
        with tempfile.TemporaryDirectory() as data:
            shots = []
            starts = step_starts(game, scene, os.path.join(data, "a"))
            for (index, step, at), after in zip(starts, starts[1:] + [None]):
                if step == "WaitForPlay":  # the autoplayer taps to play at once
                    continue
                shot = at + (WAKING if step.startswith("WakeUp") else SETTLED)
                if after:  # a short step: just before the next one takes over
                    shot = min(shot, after[2] - 0.1)
                shots += ["--screenshot", f"{shot:.2f}:{out}/{name}-{index}-{step}.png"]
            play(game, scene, os.path.join(data, "b"), ["--screen", args.size] + shots)
        print(f"{name}: {len(shots) // 2} screenshots")
    print(f"screenshots in {out}")


if __name__ == "__main__":
    main()
