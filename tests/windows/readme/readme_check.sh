#!/usr/bin/env bash
# The Windows zip's README.txt (tools/windows/README.txt.in) tells a Windows player what README.md
# tells a Linux one: every `sixshot --OPTION` README.md shows, the folder the best runs are kept
# in, and the keys of a playback. Lists what is missing.
set -euo pipefail
root=$1
readme=$root/README.md
windows=$root/tools/windows/README.txt.in
missing=0
check() {
  if ! grep -qF -- "$1" "$windows"; then
    echo "README.txt.in lacks: $1"
    missing=1
  fi
}
while read -r option; do
  check "$option"
done < <(grep -o 'sixshot --[a-z]*' "$readme" | sort -u)
check '%APPDATA%\Sixshot'
check '%APPDATA%\Sixshot\settings.conf'
check 'P pauses and goes on, S steps one frame while'
check '1, 2, 4 and 8 run it at that many times'
exit $missing
