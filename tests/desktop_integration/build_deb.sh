#!/usr/bin/env bash
# Builds the Debian package as `make deb` does (the package preset), into a
# folder of the test build's own: build_deb.sh CMAKE SOURCE_DIR FOLDER
# leaves FOLDER/out/sixshot_VERSION_amd64.deb.
set -euo pipefail
cmake=$1 source=$2 folder=$3
cd "$source"
"$cmake" --preset package -B "$folder/build" >/dev/null
"$cmake" --build "$folder/build"
rm -rf "$folder/out"
cd "$folder/build"
"$(dirname "$cmake")/cpack" -G DEB -D CPACK_OUTPUT_FILE_PREFIX="$folder/out"
