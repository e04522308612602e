#!/usr/bin/env bash
# Builds and runs every test: the whole suite in Release, again under
# AddressSanitizer + UndefinedBehaviorSanitizer, the audio tests under
# ThreadSanitizer, and a short smoke run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

jobs=$(nproc)
run_suite() {  # preset [ctest args...]
  local preset=$1
  shift
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --test-dir "build/$preset" --output-on-failure -j "$jobs" "$@"
}

run_suite release
run_suite asan
run_suite tsan -L audio

echo "== fuzz: smoke runs"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzz_png fuzz_wav fuzz_ogg fuzz_script
bash fuzz/smoke.sh build/fuzz 30

# The web build: the game logic, the simulator and their tests compiled to
# WebAssembly and run under node. Its simulator's traces are compared with the
# release build's, so this comes after the release suite.
run_suite web
