#!/usr/bin/env bash
# Runs a fuzz target for a short while on a copy of its seed corpus.
#   fuzz/smoke.sh TARGET SECONDS     (TARGET: a built fuzz_NAME; its seeds are corpus/NAME)
set -euo pipefail
target=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
name=${target##*/fuzz_}
work=$(mktemp -d)
trap 'rm -rf "$work" "$work.log"' EXIT
if [ -d "$here/corpus/$name" ]; then cp -r "$here/corpus/$name/." "$work/"; fi
echo "-- fuzz_$name: ${seconds}s"
# No loader needs a single allocation of 1 GiB (pictures and sounds stop at 256 MiB):
# one that asks for it has believed a length read from the file.
if ! "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -print_final_stats=1 "$work" > "$work.log" 2>&1; then
  echo "fuzz_$name found a fault:"; tail -n 40 "$work.log"
  exit 1
fi
grep -E "stat::number_of_executed_units" "$work.log" || true
