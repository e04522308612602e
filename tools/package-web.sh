#!/usr/bin/env bash
# build/web/dist/ (index.html with its scripts, style, manifest, icons and service worker,
# sixshot.js, sixshot.wasm, sixshot.data) and dist/sixshot-VERSION-web.zip of the same.
# Installs what is missing and builds the web libraries first (once; they are cached).
# BOARD=https://... (make web BOARD=...) builds a world board's address into the page; without
# it the page uses the board of the server that serves it, if that is one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh web
bash tools/thirdparty/build-libs.sh web
export NODE_PATH=/usr/share/nodejs  # Debian's emcc finds acorn only there
cmake --preset web -DSIXSHOT_BOARD="${BOARD-}" >/dev/null
cmake --build build/web --target sixshot

version=$(sed -n 's/^project(sixshot VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=sixshot-$version-web
stage=build/web/zip/$name
rm -rf "$stage"
mkdir -p "$stage" dist
cp build/web/dist/* "$stage/"
rm -f "dist/$name.zip"
(cd build/web/zip && zip -qr9 "../../../dist/$name.zip" "$name")
echo "build/web/dist/"
echo "dist/$name.zip"
