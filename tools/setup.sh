#!/usr/bin/env bash
# Installs the Debian 12 packages Sixshot needs for what you are about to do, and only those:
#   tools/setup.sh play       building and playing the game (`make run`, `make build`)
#   tools/setup.sh deb        and making the Debian package (`make deb`)
#   tools/setup.sh windows    and cross-building for Windows (`make windows`)
#   tools/setup.sh web        and building the web page (`make web`)
#   tools/setup.sh board      and building the world board's server (`make board`)
#   tools/setup.sh check      the native builds' tests (`make check`: the release build's)
#   tools/setup.sh test       everything: every build and every test (`make test`); the default
# Several purposes may be given. Idempotent: installs only what is missing and says what it
# installs. Every way it can fail ends with one line on standard error that says why.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "setup: $*" >&2
  exit 1
}

# What building and playing need: a compiler, CMake, the libraries the game links (libcurl
# reaches the world board, nlohmann/json reads its answers), and the OpenGL driver that draws
# its window.
play_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libvorbis-dev libogg-dev libgl-dev libcurl4-openssl-dev
  nlohmann-json3-dev
  libgl1-mesa-dri libglx-mesa0
)
# The Debian package: dpkg-shlibdeps computes its dependencies, and CPack runs `file`.
deb_packages=(dpkg-dev file)
# The Windows build: MinGW-w64 with POSIX threads and its zlib, python3 for the icon, zip for
# the package, dpkg-dev for `apt-get source` of the libraries it cross-builds.
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-tools libz-mingw-w64-dev python3 zip dpkg-dev
)
# The web build: Emscripten (with its clang, lld, binaryen and acorn) and node to run what it
# builds; python3, zip and dpkg-dev as for Windows.
web_packages=(emscripten nodejs python3 zip dpkg-dev)
# The world board's server: an HTTP server library, a JSON library, SQLite, PostgreSQL's
# client library, ICU for players' names, OpenSSL for digests and secrets.
board_packages=(
  libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpq-dev libicu-dev libssl-dev
)
# The native builds' tests, on top of the game's build, the Debian package's and the board's.
check_packages=(
  # the formatting check; the compiler cache that spares a later run what did not change
  clang-format ccache
  # tests and benchmarks (python3 runs the independent model of the game logic); git lists
  # the files the formatting check reads
  libgtest-dev libgmock-dev libbenchmark-dev python3 git
  # the accessibility tools (tools/accessibility) and their test read and write pictures
  python3-numpy python3-pil
  # end-to-end tests: a real X server with software OpenGL, key events, screenshots
  libx11-dev libxfixes-dev xvfb xauth xdotool x11-utils x11-apps mesa-utils libxtst-dev
  # the checks of the Debian package's menu entry, metadata and contents
  desktop-file-utils appstream lintian
  # the board's scale-out tests start a PostgreSQL server of their own
  postgresql
)
# Every test, on top of every build above and the native builds' tests.
test_packages=(
  # another compiler and the sanitizers' runtime, for the fuzz targets
  clang-14 libclang-rt-14-dev
  # the web page's tests in headless Chromium, driven by playwright-core from npm
  chromium
  # the Windows build's tests run under Wine
  wine wine64
)

purposes=("$@")
[ ${#purposes[@]} -gt 0 ] || purposes=(test)
packages=("${play_packages[@]}")
need_sources=0 # Debian's source index, for the libraries the Windows and web builds cross-build
need_npm=0     # the browser tests' npm packages
for_tests=0    # a machine that runs the tests: dpkg may skip its syncs to disk
for purpose in "${purposes[@]}"; do
  case $purpose in
    play) ;;
    deb) packages+=("${deb_packages[@]}" "${board_packages[@]}") ;;
    board) packages+=("${board_packages[@]}") ;;
    windows) packages+=("${windows_packages[@]}"); need_sources=1 ;;
    web) packages+=("${web_packages[@]}"); need_sources=1 ;;
    check)
      packages+=("${deb_packages[@]}" "${board_packages[@]}" "${check_packages[@]}")
      for_tests=1
      ;;
    test)
      packages+=("${deb_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" "${board_packages[@]}"
        "${check_packages[@]}" "${test_packages[@]}")
      need_sources=1
      need_npm=1
      for_tests=1
      ;;
    *) fail "unknown purpose '$purpose': give play, deb, windows, web, board, check or test" ;;
  esac
done

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  fail "this script installs Debian 12's packages with apt, and apt is not on this system"
fi

# apt fetches source packages only when it has Debian's source index: entries of type deb-src
# beside the deb ones. If the system has none, they are added in a file of their own, for the
# same archive and suites as the system's own entries, however those are written.
src_list=/etc/apt/sources.list.d/sixshot-deb-src.sources
need_update=0
if [ "$need_sources" -eq 1 ]; then
  src_entry=$(bash "$here/debian-source-index.sh" 2>&1) ||
    fail "$src_entry; apt needs one to fetch the source packages the Windows and web builds cross-build"
  if [ -n "$src_entry" ]; then
    [ "$(id -u)" -eq 0 ] || fail "adding Debian's source index in $src_list needs root"
    echo "setup: adding Debian's source index in $src_list"
    printf '%s\n' "$src_entry" >"$src_list" || fail "cannot write $src_list"
    need_update=1
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    case " ${missing[*]} " in *" $p "*) ;; *) missing+=("$p") ;; esac
  fi
done
# Debian's nodejs comes without npm, which is a package of its own; some builds of node
# bring their own npm and refuse Debian's.
if [ "$need_npm" -eq 1 ] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  [ "$(id -u)" -eq 0 ] || fail "these packages are missing and installing them needs root: ${missing[*]}"
  echo "setup: installing ${missing[*]}"
  apt-get update -qq || fail "apt-get update failed (its message is above): check the network and $src_list"
  # The test tools are hundreds of packages: for them dpkg skips syncing each file to disk. Only
  # a power cut in the middle could leave a file short, and installing again mends it; a
  # player's packages are written the safe way.
  unsafe_io=()
  if [ "$for_tests" -eq 1 ]; then unsafe_io=(-o DPkg::Options::=--force-unsafe-io); fi
  apt-get install -y -qq --no-install-recommends "${unsafe_io[@]}" "${missing[@]}" >/dev/null ||
    fail "apt-get install failed (its message is above)"
  echo "setup: done"
elif [ "$need_update" -eq 1 ]; then
  apt-get update -qq || fail "apt-get update failed (its message is above): check the network and $src_list"
fi

# The browser tests' npm packages, at the versions package-lock.json pins, into their own
# node_modules (made again whenever the lock file changes).
if [ "$need_npm" -eq 1 ]; then
  browser_tests=$(cd "$here/.." && pwd)/tests/web/browser
  if ! cmp -s "$browser_tests/package-lock.json" "$browser_tests/node_modules/.package-lock.json.installed"; then
    echo "setup: installing the browser tests' npm packages"
    (cd "$browser_tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
      fail "npm ci in $browser_tests failed (its message is above)"
    cp "$browser_tests/package-lock.json" "$browser_tests/node_modules/.package-lock.json.installed"
  fi
fi
