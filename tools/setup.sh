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
  xvfb xauth xdotool x11-utils x11-apps libgl1-mesa-dri libglx-mesa0 mesa-utils libxtst-dev
  # the web build: Emscripten (with its clang, lld, binaryen and acorn), run under node in the
  # tests; the page's tests in headless Chromium, driven by playwright-core from npm
  emscripten nodejs chromium
  # the Windows build: MinGW-w64 with POSIX threads, its zlib, Wine to run the tests,
  # zip for the package, and dpkg-dev for `apt-get source` of the libraries it cross-builds
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-tools libz-mingw-w64-dev wine wine64 zip dpkg-dev
  # the Debian package and the checks of its menu entry, metadata and contents
  desktop-file-utils appstream lintian
)

# The libraries cross-built for Windows (and the web) come from Debian's source packages
# (tools/thirdparty/build-libs.sh), so apt needs the source index of Debian's archive.
src_list=/etc/apt/sources.list.d/sixshot-deb-src.sources
# The same archive and suites as the machine's own Debian entry, for sources.
src_entry=$(awk '/^Types: deb$/ { keep = 1 } keep && /^$/ { exit } keep && !/^#/' \
  /etc/apt/sources.list.d/debian.sources 2>/dev/null | sed 's/^Types: deb$/Types: deb-src/')
if [ -z "$src_entry" ]; then
  echo "setup: cannot find the Debian archive in /etc/apt/sources.list.d/debian.sources" >&2
  exit 1
fi
need_update=0
if [ "$(cat "$src_list" 2>/dev/null)" != "$src_entry" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: adding the source index $src_list needs root" >&2
    exit 1
  fi
  echo "setup: adding Debian's source index in $src_list"
  printf '%s\n' "$src_entry" >"$src_list"
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Debian's nodejs comes without npm, which is a package of its own; some builds of node
# bring their own npm and refuse Debian's.
if ! command -v npm >/dev/null; then
  missing+=(npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  if [ "$need_update" -eq 1 ]; then
    apt-get update -qq
  fi
else
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  echo "setup: done"
fi

# The browser tests' npm packages, at the versions package-lock.json pins, into their own
# node_modules (made again whenever the lock file changes).
browser_tests=$(cd "$(dirname "$0")/.." && pwd)/tests/web/browser
if ! cmp -s "$browser_tests/package-lock.json" "$browser_tests/node_modules/.package-lock.json.installed"; then
  echo "setup: installing the browser tests' npm packages"
  (cd "$browser_tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$browser_tests/package-lock.json" "$browser_tests/node_modules/.package-lock.json.installed"
fi
