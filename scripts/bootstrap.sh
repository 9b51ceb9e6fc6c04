#!/usr/bin/env bash
# Installs the Debian packages the game builds against. As root it installs them with apt-get;
# otherwise it prints the command to run. Safe to run again: it does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libgl-dev libegl1 libegl-mesa0 libgl1-mesa-dri libbullet-dev libglm-dev libimgui-dev libstb-dev fonts-dejavu-core
  libfontconfig-dev libgles-dev
  libsqlite3-dev nlohmann-json3-dev libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-format
  # scripts/check-package.sh: what the packaged game opens.
  strace
  # The clang build and `make fuzz` (libFuzzer and the sanitizers' runtime).
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "bootstrap: run as root:  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
