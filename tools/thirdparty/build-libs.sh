#!/usr/bin/env bash
# Builds the libraries a cross build links, from Debian's source packages at the versions
# pinned in tools/thirdparty/versions: `build-libs.sh windows` (MinGW-w64) or `build-libs.sh web`
# (Emscripten). Each library is fetched with `apt-get source`, built static once, and installed
# into a cache outside the clone, keyed by its version:
#   ${SIXSHOT_DEPS_CACHE:-/var/cache/sixshot-deps}/TARGET/NAME-VERSION/prefix
# A later run finds the cache and does nothing. Nothing fetched here lands in the repo.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
target=${1:-}
case "$target" in
  windows | web) ;;
  *)
    echo "usage: $0 windows|web" >&2
    exit 2
    ;;
esac

# Raise when a recipe below changes, so every cached build of that target is made again.
if [ "$target" = web ]; then
  recipe=2
else
  recipe=1
fi
cache=${SIXSHOT_DEPS_CACHE:-/var/cache/sixshot-deps}/$target
jobs=${SIXSHOT_DEPS_JOBS:-$(nproc)}
if [ "$target" = web ]; then
  # Debian's emscripten finds its JavaScript modules (acorn) only through NODE_PATH.
  export NODE_PATH=/usr/share/nodejs
fi
export SIXSHOT_DEPS_BUILDING=1  # the toolchain file then lets missing prefixes pass
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9

say() { echo "build-libs: $*"; }
fail() {
  echo "build-libs: $*" >&2
  exit 1
}

# Where a pinned library lives in the cache: a version's epoch colon would break search paths.
lib_dir() { echo "$cache/$1-${2//:/_}"; }

# Fetches and unpacks (with Debian's patches) one source package into $2/src.
fetch() {  # package version dir
  local pkg=$1 ver=$2 dir=$3 offered
  offered=$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -u | tr '\n' ' ')
  if [ -z "$offered" ]; then
    fail "apt knows no source package $pkg: is Debian's source index there? (bash tools/setup.sh adds it)"
  fi
  if ! grep -qxF -- "$ver" <<<"$(tr ' ' '\n' <<<"$offered")"; then
    fail "Debian's archive no longer has $pkg $ver (pinned in tools/thirdparty/versions); it offers: $offered"
  fi
  local tmp="$dir/fetch"
  rm -rf "$tmp" "$dir/src"
  mkdir -p "$tmp"
  if ! (cd "$tmp" && apt-get source -qq -o APT::Sandbox::User=root "$pkg=$ver" >log 2>&1); then
    tail -n 5 "$tmp/log" >&2
    fail "could not fetch $pkg $ver from Debian's archive: its files are gone or unreachable"
  fi
  local unpacked
  unpacked=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$unpacked" ] || fail "apt-get source $pkg=$ver unpacked nothing"
  mv "$unpacked" "$dir/src"
  rm -rf "$tmp"
}

# Configures, builds and installs a CMake project for the target.
cmake_build() {  # dir [cmake args...]
  local dir=$1
  shift
  local configure=(cmake)
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dir/prefix"
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
  if [ "$target" = windows ]; then
    common+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake")
  else
    configure=(emcmake cmake)
    common+=(-DCMAKE_FIND_ROOT_PATH="$(web_prefixes)")
  fi
  "${configure[@]}" -S "$dir/src" -B "$dir/build" "${common[@]}" "$@" >"$dir/configure.log" 2>&1 ||
    { tail -n 20 "$dir/configure.log" >&2; return 1; }
  cmake --build "$dir/build" -j "$jobs" >"$dir/build.log" 2>&1 ||
    { tail -n 20 "$dir/build.log" >&2; return 1; }
  cmake --install "$dir/build" >"$dir/install.log" 2>&1 ||
    { tail -n 20 "$dir/install.log" >&2; return 1; }
}

# Configures, builds (the make target given) and installs a project with its own configure
# script, under Emscripten.
configure_build() {  # dir make-target [configure args...]
  local dir=$1 make_target=$2
  shift 2
  (cd "$dir/src" && emconfigure ./configure --prefix="$dir/prefix" "$@") >"$dir/configure.log" 2>&1 ||
    { tail -n 20 "$dir/configure.log" >&2; return 1; }
  (cd "$dir/src" && emmake make -j "$jobs" "$make_target" && emmake make install) \
    >"$dir/build.log" 2>&1 || { tail -n 20 "$dir/build.log" >&2; return 1; }
}

# The web build finds the libraries it built before through their prefixes.
web_prefixes() {
  local list="" name ver targets
  while read -r name ver targets; do
    list+="$(lib_dir "$name" "$ver")/prefix;"
  done < <(pinned)
  echo "${list%;}"
}

# One recipe per library: static only, no programs, tests or documents.
build_one() {  # name dir
  local name=$1 dir=$2
  case "$name" in
    zlib)
      # Debian's zlib source leaves out win32/, which its CMake file needs even for a static
      # build: zlib's own configure (it finds unistd.h, which the gz files need) builds it.
      configure_build "$dir" libz.a --static
      ;;
    libpng1.6)
      # Under Emscripten libpng's awk step cannot run the preprocessor it needs: with no awk
      # it takes its ready-made pnglibconf.h.prebuilt instead.
      local extra=()
      if [ "$target" = web ]; then
        extra+=(-DAWK=)
      fi
      cmake_build "$dir" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_BUILD_ZLIB=OFF "${extra[@]}"
      ;;
    libogg)
      # Under Emscripten CMake's size checks read every type's size as 9 (they search the
      # object for a marker string): the sizes are given for wasm32 instead.
      local sizes=()
      if [ "$target" = web ]; then
        local pair
        for pair in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 \
          LONG:4 LONG_LONG:8; do
          sizes+=(-DHAVE_${pair%:*}_SIZE=TRUE -D${pair%:*}_SIZE=${pair#*:})
        done
      fi
      cmake_build "$dir" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
      ;;
    libvorbis) cmake_build "$dir" -DBUILD_TESTING=OFF ;;
    libsdl2) cmake_build "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF ;;
    googletest) cmake_build "$dir" -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON -Dgtest_force_shared_crt=ON ;;
    # Header-only: the configure and install put the headers and its CMake package file in place.
    nlohmann-json3) cmake_build "$dir" -DJSON_BuildTests=OFF ;;
    *) fail "no recipe for $name" ;;
  esac
}

# The pins for this target, as "name version targets" lines.
pinned() {
  grep -v '^[[:space:]]*\(#\|$\)' "$here/versions" | while read -r name ver targets; do
    if grep -qw "$target" <<<"$targets"; then
      echo "$name $ver $targets"
    fi
  done
}

built=0
while read -r name ver _ <&3; do
  dir=$(lib_dir "$name" "$ver")
  if [ "$(cat "$dir/installed" 2>/dev/null)" = "$recipe" ]; then
    continue
  fi
  say "$target: $name $ver"
  rm -rf "$dir"
  mkdir -p "$dir"
  fetch "$name" "$ver" "$dir"
  start=$SECONDS
  build_one "$name" "$dir" || fail "building $name $ver for $target failed (logs in $dir)"
  say "$target: $name $ver built in $((SECONDS - start)) s"
  rm -rf "$dir/build" "$dir/src"
  echo "$recipe" >"$dir/installed"
  built=$((built + 1))
done 3< <(pinned)

if [ "$built" -gt 0 ]; then
  say "$target: libraries ready in $cache"
fi
