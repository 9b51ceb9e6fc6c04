#!/usr/bin/env python3
"""Headless screenshots of what a win leads to, as the autoplayer plays from an empty data folder
with the offers declined: the unlock progression's second panel filling, full and tasted, the
fortune wheel and the bonus-level offer.

It plays once with a trace to learn when each shows (the gauge's store writes, the wins), then
again with a screenshot at each of those moments. The pictures go to docs/screenshots/.

    scripts/after-win-screenshots.py [--build build/debug] [--size 540x960]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

UNTIL = "level:9"
# After the panel opens: the gauge has filled (0.8 s) and NO THANKS is fading in (by 2 s, when
# the autoplayer takes it).
PANEL_SETTLED = 1.9
# After the fourth win (the first with the wheel): the reward group has faded in.
WHEEL_SHOWN = 6.75
# After the third win's reward reaches the balance: its continue, then the offer's fade.
OFFER_SHOWN = 1.45


def play(game, data, size, extra):
    cmd = [game, "run", "--data-dir", data, "--autoplay", "--offers", "decline",
           "--until", UNTIL, "--screen", size] + extra
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)


def moments(trace):
    sets = []
    for line in open(trace):
        entry = json.loads(line)
        if entry["kind"] == "store" and entry["op"] == "set":
            sets.append((entry["time"], entry["key"], entry["value"]))
    shots = {}
    tasting = False
    for i, (time, key, value) in enumerate(sets):
        if key == "tasting_skin":
            tasting = value >= 0
        if key.startswith("WinscreenObjectRatio_"):
            if value < 0.99 and "WinUnlockFilling" not in shots and value > 0.5:
                shots["WinUnlockFilling"] = time + PANEL_SETTLED
            elif 0.99 < value < 1.01 and not tasting:
                shots.setdefault("WinUnlockFull", time + PANEL_SETTLED)
            elif tasting:
                shots.setdefault("WinUnlockTasting", time + PANEL_SETTLED)
        if key == "LEVEL_ID" and value == 4:
            shots["FortuneWheel"] = time + WHEEL_SHOWN
        if key == "LEVEL_ID" and value == 3:
            # The next balance write is the reward banked.
            banked = next(t for t, k, _ in sets[i + 1:] if k == "Currency")
            shots["BonusOffer"] = banked + OFFER_SHOWN
    return shots


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/debug")
    parser.add_argument("--size", default="540x960")
    args = parser.parse_args()
    game = os.path.join(args.build, "src", "firstaid")
    out = os.path.join("docs", "screenshots")
    with tempfile.TemporaryDirectory() as folder:
        trace = os.path.join(folder, "t.jsonl")
        play(game, os.path.join(folder, "first"), args.size, ["--trace", trace])
        shots = moments(trace)
        missing = {"WinUnlockFilling", "WinUnlockFull", "WinUnlockTasting", "FortuneWheel",
                   "BonusOffer"} - shots.keys()
        if missing:
            sys.exit("not seen in the run: " + ", ".join(sorted(missing)))
        extra = []
        for name, time in sorted(shots.items()):
            extra += ["--screenshot", "%.2f:%s" % (time, os.path.join(out, name + ".png"))]
            print("%-18s %.2f s" % (name, time))
        play(game, os.path.join(folder, "second"), args.size, extra)


if __name__ == "__main__":
    main()
