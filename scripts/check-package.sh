#!/usr/bin/env bash
# Checks the Debian package as a player gets it and prints PASS or FAIL per check:
#   contents   the .deb holds the game, its assets, the desktop entry and the icon, and declares
#              the font and GL packages the game loads at run time
#   plays      unpacked into an empty folder (dpkg-deb -x) and run from another, with a fresh home,
#              the game wins level 1: `run --autoplay --until level:1` exits 0, nothing on stderr
#   no tree    meanwhile it opens nothing under this checkout (strace; skipped without it)
#   window     `play` opens its window (SDL's offscreen driver) and the level starts in it
#   installed  only with --install, as root: `apt-get install ./firstaid_*.deb`, the same checks
#              on /usr/bin/firstaid, then `apt-get remove firstaid`
# Build the package first (`make package`).
#   scripts/check-package.sh [--install] [build/release]
set -u

install=0
if [ "${1:-}" = --install ]; then
  install=1
  shift
fi
build=${1:-build/release}
root=$(cd "$(dirname "$0")/.." && pwd -P)
deb=$(ls -t "$build"/firstaid_*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
  echo "FAIL: no $build/firstaid_*.deb (build it first: make package)"
  exit 2
fi
deb=$(cd "$(dirname "$deb")" && pwd -P)/$(basename "$deb")
work=$(mktemp -d /tmp/check-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

failures=0
pass() { echo "PASS: $1"; }
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# --- contents ---------------------------------------------------------------------------------
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/firstaid ./usr/share/firstaid/assets/levels/LevelPipeline.json \
  ./usr/share/applications/firstaid.desktop ./usr/share/icons/hicolor/scalable/apps/firstaid.svg; do
  if grep -qx "$file" <<<"$listing"; then pass "contents: $file"; else fail "contents: no $file"; fi
done
depends=$(dpkg-deb -f "$deb" Depends)
# SQLite and stb are linked into the game (their static archives): no package of theirs is needed.
for need in fonts-dejavu-core libsdl2 libbullet libfontconfig1 libegl1 libgl1; do
  if grep -q "$need" <<<"$depends"; then pass "depends: $need"; else fail "depends: no $need"; fi
done

# Plays the game at $1 from an empty folder with a fresh home, as a new player would.
play_checks() {
  local game=$1 label=$2
  local cwd="$work/$label-cwd" home="$work/$label-home"
  mkdir -p "$cwd" "$home"
  local env=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" SDL_AUDIODRIVER=dummy)
  local trace_cmd=()
  if command -v strace >/dev/null; then
    trace_cmd=(strace -f -qq -o "$work/$label-files.txt" -e trace=%file)
  fi
  (cd "$cwd" && "${env[@]}" "${trace_cmd[@]}" "$game" run --autoplay --until level:1 \
    >"$work/$label-run.out" 2>"$work/$label-run.err")
  local code=$?
  if [ $code -eq 0 ] && [ ! -s "$work/$label-run.err" ]; then
    pass "$label plays: level 1 won from $cwd"
  else
    fail "$label plays: exit $code, $(head -c 300 "$work/$label-run.err")"
  fi
  if [ ${#trace_cmd[@]} -eq 0 ]; then
    echo "SKIP: $label no tree: strace is missing (apt-get install strace)"
  elif grep -F -e "\"$root/" -e "\"$root\"" "$work/$label-files.txt" >"$work/$label-tree.txt"; then
    fail "$label no tree: opened under $root: $(head -3 "$work/$label-tree.txt")"
  else
    pass "$label no tree: nothing under $root opened"
  fi
  (cd "$cwd" && "${env[@]}" SDL_VIDEODRIVER=offscreen "$game" play --autoplay \
    --until state:GAME --seconds 20 --trace "$work/$label-play.jsonl" \
    >"$work/$label-play.out" 2>"$work/$label-play.err")
  code=$?
  if [ $code -eq 0 ] && grep -q '"to":"GAME"' "$work/$label-play.jsonl"; then
    pass "$label window: play opened its window and started the level"
  else
    fail "$label window: exit $code, $(head -c 300 "$work/$label-play.err")"
  fi
}

# --- unpacked ---------------------------------------------------------------------------------
dpkg-deb -x "$deb" "$work/unpacked"
play_checks "$work/unpacked/usr/bin/firstaid" unpacked

# --- installed --------------------------------------------------------------------------------
if [ $install -eq 1 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    fail "installed: --install needs root"
  elif DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall "$deb" \
    >"$work/apt.txt" 2>&1; then
    pass "installed: apt-get install $(basename "$deb")"
    play_checks /usr/bin/firstaid installed
    DEBIAN_FRONTEND=noninteractive apt-get remove -y firstaid >>"$work/apt.txt" 2>&1 &&
      pass "installed: apt-get remove firstaid" || fail "installed: apt-get remove firstaid"
  else
    fail "installed: apt-get install: $(tail -3 "$work/apt.txt")"
  fi
fi

if [ $failures -ne 0 ]; then
  echo "check-package: $failures failed"
  exit 1
fi
echo "check-package: all passed"
