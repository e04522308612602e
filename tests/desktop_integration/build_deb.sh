#!/usr/bin/env bash
# Builds the Debian package as `make deb` does (the package preset, in its folder build/package)
# and leaves it in a folder of the test build's own: build_deb.sh CMAKE SOURCE_DIR FOLDER
# leaves FOLDER/out/sixshot_VERSION_amd64.deb.
set -euo pipefail
cmake=$1 source=$2 folder=$3
cd "$source"
"$cmake" --preset package >/dev/null
"$cmake" --build --preset package
rm -rf "$folder/out"
cd build/package
"$(dirname "$cmake")/cpack" -G DEB -D CPACK_OUTPUT_FILE_PREFIX="$folder/out"
