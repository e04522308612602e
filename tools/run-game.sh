#!/usr/bin/env bash
# Installs what building and playing need (only that), builds the game in Release and starts it.
# The `play` preset builds the program alone, without the tests, benchmarks and tools, so it
# needs none of their libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh play
cmake --preset play >/dev/null
cmake --build --preset play
exec build/play/program/sixshot "$@"
