#!/usr/bin/env bash
# Installs what building and playing need (only that), builds the game in Release and starts it.
# The `play` preset builds the program alone, without the tests, benchmarks and tools, so it
# needs none of their libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh play
cmake --preset play >/dev/null ||
  { echo "run-game: configuring the build failed (CMake's message is above)" >&2; exit 1; }
cmake --build --preset play ||
  { echo "run-game: building the game failed (the compiler's message is above)" >&2; exit 1; }
exec build/play/program/sixshot "$@"
