#!/bin/bash
# Plays Tutorial1 in the window with the autoplayer, the game's sound going to a file through
# SDL's disk audio driver, and prints PASS or FAIL per check:
#   run       `play --autoplay --until state:SUCCESS` exits 0 and the file holds the run's sound
#   steps     every step of the level (from its "Step N of M" line in the trace to the next) and
#             the success screen (SUCCESS to the end) have audible sound: some 50 ms stretch
#             louder than -54 dBFS
#   clip      no sample reaches 1 and no loud stretch is flat-topped (what a hard clamp makes)
# and, for each step, which sounds the trace says were played in it.
# The window needs a display: the one in $DISPLAY, else a virtual one (xvfb-run), else SDL's
# offscreen video driver. The file is mono float32 at 48 kHz, written in real time, so the run
# takes as long as the level does (about a minute). Trace, stderr and sound go to the folder
# given (default: a new one in /tmp).
#   scripts/check-sound.sh [build/debug] [out folder]
# Needs python3; a check, not a build step.
set -u

build=${1:-build/debug}
game="$build/src/firstaid"
out=${2:-$(mktemp -d /tmp/check-sound.XXXXXX)}
mkdir -p "$out"

if [ ! -x "$game" ]; then
  echo "FAIL: no $game (build first: make debug)"
  exit 2
fi
if ! command -v python3 >/dev/null; then
  echo "FAIL: python3 is missing"
  exit 2
fi

run=("$game" play --autoplay --scene scenes/levels/Tutorial1.scene --until state:SUCCESS
  --seconds 300 --trace "$out/sound.jsonl" --data-dir "$out/data")
rm -rf "$out/data" "$out/sound.raw" && mkdir -p "$out/data"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/sound.raw"
if [ -n "${DISPLAY:-}" ]; then
  "${run[@]}" 2>"$out/play.err"
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 720x1280x24" "${run[@]}" 2>"$out/play.err"
else
  SDL_VIDEODRIVER=offscreen "${run[@]}" 2>"$out/play.err"
fi
rc=$?

python3 - "$out/sound.raw" "$out/sound.jsonl" "$rc" "$out/play.err" <<'EOF'
import array, json, math, re, sys

raw, trace_path, rc, err_path = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
RATE = 48000
BLOCK = RATE // 20          # 50 ms
AUDIBLE = 10 ** (-54 / 20)  # RMS of a stretch that counts as heard
failures = 0

def report(ok, text):
    global failures
    print(("PASS: " if ok else "FAIL: ") + text)
    if not ok:
        failures += 1

samples = array.array("f")
try:
    with open(raw, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 4 * 4])
except OSError:
    pass
lines = []
try:
    with open(trace_path) as f:
        lines = [json.loads(line) for line in f if line.strip()]
except (OSError, ValueError):
    pass

seconds = len(samples) / RATE
if rc != 0 or not samples or not lines:
    with open(err_path, errors="replace") as f:
        why = f.read(300).strip().replace("\n", " | ")
    report(False, f"run: play exited {rc}, {seconds:.1f} s of sound, {len(lines)} trace lines ({why})")
    sys.exit(1)
report(True, f"run: Tutorial1 won in the window (exit 0), {seconds:.1f} s of sound written")

# The file starts when the device opens, a little before the game's clock does; sounds reach it
# a queue's lead later. Line the two up on the first sound the trace has and the file hears.
blocks = []
for start in range(0, len(samples) - BLOCK + 1, BLOCK):
    chunk = samples[start : start + BLOCK]
    blocks.append(math.sqrt(sum(x * x for x in chunk) / BLOCK))
offset = 0.0
sounds = [l for l in lines if l["kind"] == "sound"]
heard = [l for l in sounds if not l.get("muted")]
first_block = next((i for i, r in enumerate(blocks) if r >= AUDIBLE), None)
if heard and first_block is not None:
    offset = max(0.0, min(0.5, first_block * BLOCK / RATE - heard[0]["time"]))

# The moments to hear: each step from its start to the next one's, then the success screen.
moments = []
for l in lines:
    if l["kind"] == "log" and re.match(r"Step \d+ of \d+", l.get("text", "")):
        moments.append([l["text"], l["time"]])
success = next((l["time"] for l in lines if l["kind"] == "state" and l["to"] == "SUCCESS"), None)
if success is None:
    report(False, "steps: the trace has no SUCCESS")
    success = seconds
moments.append(["the success screen", success])
if len(moments) == 1:
    report(False, "steps: the trace names no step")
ends = [m[1] for m in moments[1:]] + [seconds - offset]
for (name, begin), end in zip(moments, ends):
    first = int((begin + offset) * RATE) // BLOCK
    last = max(first + 1, int((end + offset) * RATE) // BLOCK)
    span = blocks[first:last]
    audible = sum(1 for r in span if r >= AUDIBLE)
    loudest = max(span, default=0.0)
    played = sorted({s["name"] + (" (muted)" if s.get("muted") else "")
                     for s in sounds if begin <= s["time"] < end})
    report(audible > 0,
           f"steps: {name} ({begin:.1f} to {end:.1f} s): audible {audible} of {len(span)} "
           f"stretches, loudest RMS {loudest:.3f}; played: {', '.join(played) or 'nothing'}")

peak = max((abs(x) for x in samples), default=0.0)
flat = 0
for i in range(2, len(samples)):
    a = samples[i]
    if abs(a) > 0.95 and a == samples[i - 1] == samples[i - 2]:
        flat += 1
report(peak < 1.0 and flat == 0,
       f"clip: loudest sample {peak:.3f}, {flat} flat-topped samples")
sys.exit(1 if failures else 0)
EOF
code=$?
echo "trace, stderr and sound in $out"
exit $code
