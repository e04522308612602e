#!/usr/bin/env bash
# Installs every Debian package Sixshot needs to build, run and test.
# Idempotent: installs only what is missing and says what it installs.
set -euo pipefail

packages=(
  # toolchains and build
  build-essential cmake ninja-build pkg-config g++ clang-14 libclang-rt-14-dev clang-format
  # libraries the game links
  libsdl2-dev libpng-dev zlib1g-dev libvorbis-dev libogg-dev libgl-dev libx11-dev libxfixes-dev
  # tests and benchmarks (python3 runs the independent model of the game logic)
  libgtest-dev libgmock-dev libbenchmark-dev python3
  # end-to-end tests: a real X server with software OpenGL, key events, screenshots
  xvfb xauth xdotool x11-utils x11-apps libgl1-mesa-dri libglx-mesa0 mesa-utils
  # the web build: Emscripten (with its clang, lld, binaryen and acorn), run under node in the tests
  emscripten nodejs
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

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
