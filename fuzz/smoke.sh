#!/usr/bin/env bash
# Runs every fuzz target for a short while on a copy of its seed corpus.
#   fuzz/smoke.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
status=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=${target##*/fuzz_}
  work=$(mktemp -d)
  if [ -d "$here/corpus/$name" ]; then cp -r "$here/corpus/$name/." "$work/"; fi
  echo "-- fuzz_$name: ${seconds}s"
  # No loader needs a single allocation of 1 GiB (pictures and sounds stop at 256 MiB):
  # one that asks for it has believed a length read from the file.
  if ! "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
      -print_final_stats=1 "$work" > "$work.log" 2>&1; then
    echo "fuzz_$name found a fault:"; tail -n 40 "$work.log"; status=1
  else
    grep -E "stat::number_of_executed_units" "$work.log" || true
  fi
  rm -rf "$work" "$work.log"
done
exit $status
