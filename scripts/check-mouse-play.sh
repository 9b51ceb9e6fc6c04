#!/bin/bash
# Plays the desktop game with the mouse in a virtual display and prints PASS or FAIL per check:
#   mouse     a real mouse (xdotool) alone: a click on the main menu of Tutorial1 starts the
#             level (the trace's state goes to GAME after the click), and clicks on the heart
#             monitor are felt (haptic lines right after them)
#   autoplay  the autoplayer plays Street1, the car level, from the main menu to the success view
#             with the window's mouse: `play --autoplay --until state:SUCCESS` exits 0, and every
#             event it pushed reached the game from the window (source "window") in its frame
# Both kinds of input reach the game through Window::PollEvents, whose observer writes the trace's
# "window" lines. Traces, stderr and screenshots go to the folder given (default: a new one in
# /tmp). It takes about two minutes (the window runs in real time).
#   scripts/check-mouse-play.sh [build/debug] [out folder]
# Needs xvfb-run (xvfb), xdotool, import (imagemagick) and jq; a check, not a build step.
set -u

build=${1:-build/debug}
game="$build/src/firstaid"

if [ "${CHECK_MOUSE_PLAY_INSIDE:-}" != 1 ]; then
  for tool in xvfb-run xdotool import jq; do
    if ! command -v "$tool" >/dev/null; then
      echo "FAIL: $tool is missing (apt-get install xvfb xdotool imagemagick jq)"
      exit 2
    fi
  done
  if [ ! -x "$game" ]; then
    echo "FAIL: no $game (build first: make debug)"
    exit 2
  fi
  out=${2:-$(mktemp -d /tmp/check-mouse-play.XXXXXX)}
  mkdir -p "$out"
  # A portrait screen a little larger than the 540 x 960 window.
  CHECK_MOUSE_PLAY_INSIDE=1 xvfb-run -a -s "-screen 0 720x1280x24" "$0" "$build" "$out"
  code=$?
  echo "traces and screenshots in $out"
  exit $code
fi

out=$2
export SDL_AUDIODRIVER=dummy  # no sound card here
failures=0

pass() { echo "PASS: $1"; }
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}
shot() { import -window root "$out/$1.png"; }

# The game's window, once it is shown; empty after 30 s without one.
find_window() { timeout 30 xdotool search --sync --onlyvisible --name '^First Aid$' | head -1; }

# --- mouse: xdotool alone -------------------------------------------------------------------
rm -rf "$out/mouse-data" && mkdir -p "$out/mouse-data"
"$game" play --scene scenes/levels/Tutorial1.scene --seconds 25 --trace "$out/mouse.jsonl" \
  --data-dir "$out/mouse-data" 2>"$out/mouse.err" &
pid=$!
wid=$(find_window)
if [ -z "$wid" ]; then
  fail "mouse: no window appeared"
  kill "$pid" 2>/dev/null
else
  eval "$(xdotool getwindowgeometry --shell "$wid")"  # WIDTH, HEIGHT in window units
  sleep 3                                              # the first frames are drawn
  shot mouse-1-menu
  xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
  sleep 7  # the intro, then the heart monitor fades in
  shot mouse-2-monitor
  for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT * 3 / 4)) click 1
    sleep 0.7
  done
  shot mouse-3-pressed
fi
wait "$pid"
rc=$?
trace="$out/mouse.jsonl"
if [ "$rc" -ne 0 ]; then
  fail "mouse: play exited $rc ($(head -c 300 "$out/mouse.err"))"
elif [ ! -s "$trace" ]; then
  fail "mouse: no trace"
else
  # The first state change, the first press from the window (the menu's click), the presses from
  # anyone else, and the presses after the first (on the monitor) felt within two frames.
  first_state=$(jq -rs '[.[] | select(.kind == "state")][0] | "\(.to) \(.frame)"' "$trace")
  first_down=$(jq -s '[.[] | select(.kind == "input" and .source == "window"
                        and .action == "down")][0].frame // -1' "$trace")
  others=$(jq -s '[.[] | select(.kind == "input" and .source != "window")] | length' "$trace")
  monitor='def monitor_downs: [.[] | select(.kind == "input" and .source == "window"
                                             and .action == "down") | .frame][1:];'
  clicks=$(jq -s "$monitor"' monitor_downs | length' "$trace")
  felt=$(jq -s "$monitor"' monitor_downs as $downs
                | [$downs[] as $d | select(any(.[] | select(.kind == "haptic");
                                               .frame >= $d and .frame - $d <= 2))] | length' \
    "$trace")
  if [ "${first_state%% *}" = GAME ] && [ "$first_down" -ge 0 ] &&
    [ "${first_state##* }" -ge "$first_down" ] && [ "$others" -eq 0 ]; then
    pass "mouse: the click on the main menu started the level (state GAME at frame ${first_state##* }, click at frame $first_down)"
  else
    fail "mouse: no GAME after the click (first state: $first_state, first click: $first_down, other input: $others)"
  fi
  if [ "$felt" -ge 3 ]; then
    pass "mouse: $felt of $clicks clicks on the heart monitor were felt (haptic lines)"
  else
    fail "mouse: only $felt clicks of $clicks were felt on the heart monitor"
  fi
fi

# --- autoplay: Street1 through the window's mouse -----------------------------------------------
rm -rf "$out/autoplay-data" && mkdir -p "$out/autoplay-data"
"$game" play --scene scenes/levels/Street1.scene --autoplay --until state:SUCCESS --seconds 240 \
  --trace "$out/autoplay.jsonl" --data-dir "$out/autoplay-data" 2>"$out/autoplay.err" &
pid=$!
wid=$(find_window)
[ -z "$wid" ] && fail "autoplay: no window appeared"
# A screenshot every 3 s while it plays.
started=$SECONDS
while kill -0 "$pid" 2>/dev/null; do
  sleep 3
  kill -0 "$pid" 2>/dev/null && shot "autoplay-$(printf %03d $((SECONDS - started)))s"
done
wait "$pid"
rc=$?
trace="$out/autoplay.jsonl"
if [ "$rc" -ne 0 ]; then
  fail "autoplay: play exited $rc ($(head -c 300 "$out/autoplay.err"))"
else
  states=$(jq -rs '[.[] | select(.kind == "state") | .to] | join(" ")' "$trace")
  seconds=$(jq -s '[.[] | select(.kind == "state" and .to == "SUCCESS")][0].time' "$trace")
  if [ "$states" = "GAME SUCCESS" ]; then
    pass "autoplay: Street1 went from the main menu to SUCCESS in $seconds s (exit 0)"
  else
    fail "autoplay: states were '$states'"
  fi
  # Every press and release the autoplayer pushed reached the game from the window in the same
  # frame, to the pixel (SDL's mouse counts whole window units); the window adds only a physical
  # pointer's moves (the virtual pointer entering the window).
  same=$(jq -s 'def presses($source): [.[] | select(.kind == "input" and .source == $source
                                                  and .action != "move")];
                def near($a; $b): ($a - $b) | (if . < 0 then -. else . end) <= 1;
                presses("autoplay") as $pushed | presses("window") as $arrived
                | ($pushed | length) > 0 and ($pushed | length) == ($arrived | length)
                  and all(range($pushed | length); $pushed[.] as $p | $arrived[.] as $w
                          | $p.frame == $w.frame and $p.action == $w.action
                            and near($p.position[0]; $w.position[0])
                            and near($p.position[1]; $w.position[1]))' "$trace")
  count() {
    jq -s --arg source "$1" '[.[] | select(.kind == "input" and .source == $source)] | length' \
      "$trace"
  }
  pushed=$(count autoplay)
  arrived=$(count window)
  if [ "$same" = true ] && [ "$arrived" -ge "$pushed" ]; then
    pass "autoplay: its $pushed events reached the game from the window in their frames ($arrived window events)"
  else
    fail "autoplay: the window's events differ from the autoplayer's ($pushed pushed, $arrived arrived)"
  fi
fi

[ "$failures" -eq 0 ]
