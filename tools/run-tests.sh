#!/usr/bin/env bash
# Builds and runs every test through the presets in CMakePresets.json: the
# whole suite in Release, again under AddressSanitizer +
# UndefinedBehaviorSanitizer, the audio tests under ThreadSanitizer, and a
# 30-second smoke run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

jobs=$(nproc)
for preset in release asan tsan fuzz; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" --output-on-failure -j "$jobs"
done
