#!/usr/bin/env bash
# Runs the native build's trig_dump and another build's with the same options and compares
# their output line by line (a Windows program's line ends aside).
#   compare_dumps.sh NATIVE_TRIG_DUMP OTHER_TRIG_DUMP [OPTIONS...]
set -euo pipefail
native=$1
other=$2
shift 2
if [ ! -x "$native" ]; then
  echo "no native trig_dump at $native (build the release preset first)" >&2
  exit 2
fi
want=$(mktemp)
got=$(mktemp)
trap 'rm -f "$want" "$got"' EXIT
"$native" "$@" >"$want"
"$other" "$@" | tr -d '\r' >"$got"
if ! cmp -s "$want" "$got"; then
  echo "the values differ from the native build's in these blocks (native first):"
  diff "$want" "$got" | head -n 20
  echo "trig_dump --headings FROM TO or --pairs-from FIRST COUNT on both lists the values"
  exit 1
fi
echo "$(grep -c '^headings' "$want") blocks of headings and $(grep -c '^pairs' "$want")" \
  "blocks of arc tangent pairs agree with the native build"
