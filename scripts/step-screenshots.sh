#!/bin/sh
# Headless screenshots of every kind of first-aid step, as the autoplayer plays them, into
# docs/screenshots/ (540 x 960). Run after a build: scripts/step-screenshots.sh [build/debug]
set -eu
build=${1:-build/debug}
game="$build/src/firstaid"
out=docs/screenshots
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# shoot SCENE NAME:SECONDS...: one autoplayed run of SCENE from an empty data folder.
shoot() {
  scene=$1
  shift
  args=""
  last=0
  for shot in "$@"; do
    name=${shot%%:*}
    at=${shot#*:}
    args="$args --screenshot $at:$out/$name.png"
    last=$at
  done
  rm -rf "$data"/*
  # shellcheck disable=SC2086
  "$game" run --data-dir "$data" --scene "$scene" --autoplay --screen 540x960 \
    --seconds "$(echo "$last + 0.5" | bc)" $args >/dev/null
}

shoot scenes/levels/Street1.scene 1-intro:1.0 2-car-door:2.5 3-pull-out:6 4-placement:9 \
  5-reset:11.75 6-breath:13.5 7-heart-massage:23 8-wake-up:30.5
shoot scenes/levels/Park1.scene 9-bones:3.2 10-breath-mirrored:7
shoot scenes/levels/Parking1.scene 11-car-mirrored:2.8 12-placement-mirrored:7
echo "screenshots in $out"
