#!/usr/bin/env python3
"""Headless screenshots of the main menu and the level gallery, at two screen sizes.

A fresh player's menu with its side column faded in; then the autoplayer plays on to level 10
(the saved level 9), and the gallery is opened from LEVELS and both its pages photographed; and
the same after level 2 has been replayed from the gallery (`--gallery-level 2`) and after bonus
level 8 has been unlocked by its video and played (`--gallery-level 8`). The pictures go
to docs/screenshots/MainMenu*.png and Gallery*.png.

    scripts/menu-screenshots.py [--build build/debug]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

SIZES = {"": "1080x1920", "-540x960": "540x960"}


def run(game, data, args):
    cmd = [game, "run", "--data-dir", data] + args
    result = subprocess.run(cmd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(" ".join(cmd) + " failed: " + result.stderr.strip())


def shots(game, data, out, script, pictures, seconds):
    """`pictures`: (seconds, name) pairs; the run replays `script` in a copy of `data`."""
    for suffix, size in SIZES.items():
        with tempfile.TemporaryDirectory() as scratch:
            copy = os.path.join(scratch, "data")
            shutil.copytree(data, copy)
            path = os.path.join(scratch, "input.json")
            with open(path, "w") as f:
                json.dump(script, f)
            args = ["--seconds", str(seconds), "--screen", size, "--input", path]
            for at, name in pictures:
                args += ["--screenshot", "%g:%s" % (at, os.path.join(out, name + suffix + ".png"))]
            run(game, copy, args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/debug")
    opts = parser.parse_args()
    game = os.path.join(opts.build, "src", "firstaid")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "screenshots")
    with tempfile.TemporaryDirectory() as work:
        fresh = os.path.join(work, "fresh")
        os.makedirs(fresh)
        shots(game, fresh, out, [], [(3.0, "MainMenu")], 3.1)
        shots(game, fresh, out, [{"t": 3.0, "tap": "GalleryButton"}], [(3.6, "Gallery-New")], 3.7)

        played = os.path.join(work, "played")
        os.makedirs(played)
        run(game, played, ["--autoplay", "--until", "level:9", "--seconds", "3000"])
        gallery = [{"t": 3.0, "tap": "GalleryButton"}, {"t": 4.0, "tap": "ArrowLeft"}]
        shots(game, played, out, gallery, [(3.6, "Gallery-2"), (4.8, "Gallery-1")], 4.9)

        run(game, played, ["--autoplay", "--gallery-level", "2", "--until", "state:SUCCESS",
                           "--seconds", "600"])
        shots(game, played, out, [{"t": 3.0, "tap": "GalleryButton"},
                                  {"t": 4.0, "tap": "ArrowLeft"}],
              [(2.9, "MainMenu-Level10"), (4.8, "Gallery-AfterReplay")], 4.9)

        # Bonus level 8 unlocked by its video from the gallery and played.
        run(game, played, ["--autoplay", "--gallery-level", "8", "--until", "state:SUCCESS",
                           "--seconds", "600"])
        shots(game, played, out, [{"t": 3.0, "tap": "GalleryButton"}],
              [(3.8, "Gallery-BonusUnlocked")], 3.9)


if __name__ == "__main__":
    main()
