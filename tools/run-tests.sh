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

# Windows: the libraries cross-built from Debian's sources (once, into a cache outside the
# clone), then the cross build's tests under Wine, in a Wine prefix made fresh for this run.
echo "== windows: libraries, configure and build"
bash tools/thirdparty/build-libs.sh windows
cmake --preset windows >/dev/null
cmake --build build/windows -j "$jobs"
rm -rf build/windows/wineprefix
echo "== windows: tests under Wine"
ctest --test-dir build/windows --output-on-failure -j "$jobs"
