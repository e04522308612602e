#!/bin/sh
# Starts Sixshot from wherever it was installed: the program and its data
# folder live together in lib/sixshot beside this script's bin folder.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/sixshot/sixshot" "$@"
