#!/usr/bin/env bash
# Builds and runs every test through the presets in CMakePresets.json (`make test`), or the
# stages named (`make check` is the release stage):
#   tools/run-tests.sh [STAGE...]    release asan tsan fuzz web windows (the default: all)
# release: the whole suite in Release; asan: again under AddressSanitizer +
# UndefinedBehaviorSanitizer; tsan: the audio tests under ThreadSanitizer; fuzz: a 30-second
# smoke run of each fuzz target; web: the web build under node and the page in headless
# Chromium; windows: the Windows build under Wine. Each stage's tests run in turn, in that order,
# at full speed. The builds the later stages need, and the libraries the Windows and web builds
# cross-build (once, into a cache outside the clone), are made meanwhile in two background lanes
# at low priority (the sanitizer builds ahead of the cross builds): they take mostly what the
# tests leave idle, and the real-time tests under X11 and in the browser leave much of both
# cores so. A build that fails fails its stage, with
# its output. The run ends with each step's times and the total.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/run-steps.sh

all_stages=(release asan tsan fuzz web windows)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
  case " ${all_stages[*]} " in
    *" $stage "*) ;;
    *)
      echo "run-tests: unknown stage '$stage': give some of ${all_stages[*]}" >&2
      exit 2
      ;;
  esac
done
wants() { case " ${stages[*]} " in *" $1 "*) return 0 ;; esac; return 1; }

# The native stages need the test tools only (setup.sh check); fuzzing needs clang, the others
# the cross tools (setup.sh test). Those are installed beside the release build, whose tools come
# first.
cross=0
for stage in fuzz web windows; do
  if wants "$stage"; then cross=1; fi
done

jobs=$(nproc)
# The compiler cache (setup.sh installs ccache): a later run, in this clone or another, compiles
# only what changed. Paths are hashed relative to the clone, and each compiler's own list of the
# headers it read decides what a cached object depends on. Emscripten's compiler driver is not
# one ccache knows, so for the web build the driver hands its own clang to ccache
# (EM_COMPILER_WRAPPER). Not for the libraries the cross builds take from Debian's sources
# (cached already).
use_compiler_cache() {
  if ! command -v ccache >/dev/null; then return; fi
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
  export CCACHE_STATSLOG=$PWD/build/test-logs/compiler-cache.log
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
}
# After the table of times: how many compilations the cache answered.
steps_epilogue() {
  if [ -s "${CCACHE_STATSLOG:-}" ]; then
    echo "compiler cache: $(ccache --show-log-stats | awk '
      $1 == "Hits:" { hits = $2; total = $4 } $1 == "Misses:" { misses = $2 }
      END { printf "%d of %d compilations found in the cache, %d compiled", hits, total, misses }')"
  fi
}
uncached() {
  env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER "$@"
}
build() {  # preset
  local run=()
  if [ "$1" = web ]; then
    run=(uncached)
    if [ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then run+=(env EM_COMPILER_WRAPPER=ccache); fi
  fi
  "${run[@]}" cmake --preset "$1" >/dev/null && "${run[@]}" cmake --build --preset "$1" -j "$jobs"
}
test_preset() {  # preset
  ctest --preset "$1" --output-on-failure -j "$jobs"
}
# The Windows tests run in a Wine prefix made fresh for this run (making one takes a while, so it
# is made in the background too). Its server is waited for, so that the tests do not find it
# still running at the background's priority.
fresh_wine_prefix() {
  rm -rf build/windows/wineprefix
  bash cmake/wine-run.sh "$PWD/build/windows/wineprefix" wineboot
  WINEPREFIX=$PWD/build/windows/wineprefix wineserver -w
}

cross_setup() {
  lane_step "setup, cross tools" bash tools/setup.sh test
}

# Two lanes: the sanitizer builds, and the cross builds, which need nothing of the others and
# would otherwise wait for the whole of the AddressSanitizer build before they begin.
native_builds() {
  if wants asan; then lane_step "asan build" build asan; fi
  if wants tsan; then lane_step "tsan build" build tsan; fi
  if wants fuzz; then
    lane_wait "setup, cross tools"
    lane_step "fuzz build" build fuzz
  fi
}
cross_builds() {
  lane_wait "setup, cross tools"
  if wants web; then
    lane_step "web libraries" uncached bash tools/thirdparty/build-libs.sh web
    lane_step "web build" build web
  fi
  if wants windows; then
    lane_step "windows libraries" uncached bash tools/thirdparty/build-libs.sh windows
    lane_step "windows build" build windows
    lane_step "windows prefix" fresh_wine_prefix
  fi
}

steps_begin build/test-logs
step setup bash tools/setup.sh check
use_compiler_cache
# apt at the usual priority: beside the release build it takes mostly the disk and the network.
if [ "$cross" -eq 1 ]; then lane_start 0 cross_setup; fi
# The sanitizer builds are wanted first (their stages come first): their lane yields to the tests
# but is ahead of the cross builds' lane.
lane_start 10 native_builds
if wants web || wants windows; then lane_start 19 cross_builds; fi
# The web and Windows builds' simulators are compared with this build's.
if wants release || wants web || wants windows; then
  step "release build" build release
fi
# The Debian package's test installs with apt, which the set-up must have let go of.
if [ "$cross" -eq 1 ]; then lane_await "setup, cross tools"; fi
if wants release; then step "release tests" test_preset release; fi
for stage in asan tsan fuzz web windows; do
  if ! wants "$stage"; then continue; fi
  case $stage in
    web) built=("web libraries" "web build") ;;
    windows) built=("windows libraries" "windows build" "windows prefix") ;;
    *) built=("$stage build") ;;
  esac
  for name in "${built[@]}"; do lane_await "$name"; done
  step "$stage tests" test_preset "$stage"
done
