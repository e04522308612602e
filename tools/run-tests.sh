#!/usr/bin/env bash
# Builds and runs every test through the presets in CMakePresets.json: the
# whole suite in Release, again under AddressSanitizer +
# UndefinedBehaviorSanitizer, the audio tests under ThreadSanitizer, a
# 30-second smoke run of each fuzz target, the web build and the Windows build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test

jobs=$(nproc)
# web: the game logic, the simulator and their tests compiled to WebAssembly and
# run under node, and the game's page played in headless Chromium; its
# simulator's traces are compared with the release build's, so it comes after
# release. Its libraries are cross-built from Debian's sources once, into a cache.
for preset in release asan tsan fuzz web; do
  echo "== $preset"
  if [ "$preset" = web ]; then
    bash tools/thirdparty/build-libs.sh web
  fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" --output-on-failure -j "$jobs"
done

# Windows: the libraries cross-built from Debian's sources (once, into a cache outside the
# clone), then the cross build's tests under Wine, in a Wine prefix made fresh for this run.
echo "== windows"
bash tools/thirdparty/build-libs.sh windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
rm -rf build/windows/wineprefix
ctest --preset windows --output-on-failure -j "$jobs"
