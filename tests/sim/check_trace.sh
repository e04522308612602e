#!/usr/bin/env bash
# Replays fixtures/NAME.script (with the options in NAME.args, if any) and
# compares the trace with fixtures/NAME.trace byte for byte.
set -euo pipefail
sim=$1
dir=$2
name=$3
args=()
if [ -f "$dir/$name.args" ]; then read -r -a args < "$dir/$name.args"; fi
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$sim" --script "$dir/$name.script" --trace "${args[@]}" > "$actual" 2>/dev/null
if ! cmp -s "$actual" "$dir/$name.trace"; then
  echo "trace of $name differs from the fixture; first difference:"
  diff "$dir/$name.trace" "$actual" | head -n 4
  exit 1
fi
echo "$name: $(wc -l < "$actual") frames match"
