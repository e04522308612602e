#!/usr/bin/env bash
# dist/sixshot-VERSION-windows-x86_64.zip: sixshot.exe, data/ and README.txt, cross-built here.
# Installs what is missing and builds the Windows libraries first (once; they are cached).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh windows
bash tools/thirdparty/build-libs.sh windows
cmake --preset windows >/dev/null
cmake --build build/windows --target sixshot

version=$(sed -n 's/^project(sixshot VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=sixshot-$version-windows-x86_64
stage=build/windows/dist/$name
rm -rf "$stage"
mkdir -p "$stage" dist
cp build/windows/program/sixshot.exe "$stage/"
# The game's pictures and sounds; the icon sizes live inside the exe.
cp -r data "$stage/data"
rm -rf "$stage/data/icons"
{
  sed "s/@VERSION@/$version/" tools/windows/README.txt.in
  echo
  # The licence, as the Debian package states it.
  sed -n '/^ Permission/,$p' program/install/copyright | sed 's/^ //; s/^\.$//'
} | sed 's/$/\r/' >"$stage/README.txt"
rm -f "dist/$name.zip"
(cd build/windows/dist && zip -qr9 "../../../dist/$name.zip" "$name")
echo "dist/$name.zip"
