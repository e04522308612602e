#!/usr/bin/env bash
# The board's benchmark on SQLite and on PostgreSQL side by side (docs/performance.md):
#   bench/board/run.sh [BUILD]     (BUILD: build/release by default)
# Loopback only, about a minute in all; prints the date and the load average with the figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/release}
cmake --build "$build" --target board_bench >/dev/null
echo "date: $(date -u +%Y-%m-%dT%H:%MZ); load average: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores"
"$build/bench/board/board_bench" --clients 100 --seconds 5
bash "$here/../../tests/board/with_postgres.sh" sh -c \
  "'$build/bench/board/board_bench' --clients 100 --seconds 5 --database \"\$SIXSHOT_BOARD_TEST_PG\""
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
