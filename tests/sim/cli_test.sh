#!/usr/bin/env bash
# The simulator's exit statuses and error lines.
set -uo pipefail
sim=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

expect() {  # description, expected status, stderr pattern, stdout must be empty (yes/no), command...
  local what=$1 status=$2 pattern=$3 quiet=$4
  shift 4
  "$@" > "$tmp/out" 2> "$tmp/err"
  local got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAIL $what: exit status $got, expected $status"; failures=$((failures + 1)); return
  fi
  if ! grep -qE -- "$pattern" "$tmp/err"; then
    echo "FAIL $what: stderr does not match '$pattern':"; cat "$tmp/err"; failures=$((failures + 1)); return
  fi
  if [ "$quiet" = yes ] && [ -s "$tmp/out" ]; then
    echo "FAIL $what: printed a trace"; failures=$((failures + 1)); return
  fi
  echo "ok   $what"
}

printf '10 F\n3 FF\n' > "$tmp/bad.script"
printf '# start\n1 E\n20 RF\n' > "$tmp/good.script"
printf '5 -\n1 X\n100 F\n' > "$tmp/escape.script"
mkdir "$tmp/dir.script"

expect "bad script names file and line" 2 "^sixshot-sim: $tmp/bad.script:2: " yes \
  "$sim" --script "$tmp/bad.script" --trace
expect "bad script runs no frame" 2 "." yes "$sim" --script "$tmp/bad.script" --trace --frames 5
expect "missing script" 2 "^sixshot-sim: $tmp/none.script: " yes "$sim" --script "$tmp/none.script"
expect "directory as script" 2 "^sixshot-sim: $tmp/dir.script: " yes "$sim" --script "$tmp/dir.script"
expect "no script and no frame limit" 2 "^sixshot-sim: " yes "$sim" --trace
expect "frame limit out of range" 2 "^sixshot-sim: " yes "$sim" --frames 0
expect "good script" 0 "^frames 21, final score 20, lives 3, level 1, shots [0-9]+, enemies [0-9]+, [0-9.]+ s, [0-9]+ frames/s$" no \
  "$sim" --script "$tmp/good.script" --trace
expect "frame limit cuts the script" 0 "^frames 7," no "$sim" --script "$tmp/good.script" --frames 7
expect "escape ends the run on its frame" 0 "^frames 6," no "$sim" --script "$tmp/escape.script"
expect "script from standard input" 0 "^frames 21," no sh -c "'$sim' --script - < '$tmp/good.script'"
expect "no script holds no key" 0 "^frames 50, final score 0, lives 0, level 0" no "$sim" --frames 50

"$sim" --script "$tmp/good.script" --trace > "$tmp/trace" 2>/dev/null
if [ "$(wc -l < "$tmp/trace")" -ne 21 ] || [ "$(awk '{print NF}' "$tmp/trace" | sort -u)" != 20 ]; then
  echo "FAIL trace has one line of twenty fields per frame"; failures=$((failures + 1))
else
  echo "ok   trace has one line of twenty fields per frame"
fi
"$sim" --script "$tmp/escape.script" --trace > "$tmp/trace" 2>/dev/null
if [ "$(wc -l < "$tmp/trace")" -ne 6 ]; then
  echo "FAIL the Escape frame is traced too"; failures=$((failures + 1))
else
  echo "ok   the Escape frame is traced too"
fi

[ "$failures" -eq 0 ]
