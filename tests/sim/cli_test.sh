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
printf '3 -\n1 - / X\n100 F\n' > "$tmp/tap.script"
printf '1 E\n2 F / FQ\n' > "$tmp/bad-presses.script"
# 64 MiB of comment lines, then one more line: refused at that line.
head -c 4095 /dev/zero | tr '\0' '#' > "$tmp/comment"
printf '\n' >> "$tmp/comment"
for _ in 1 2 3 4 5 6 7 8; do cat "$tmp/comment"; done > "$tmp/c8"
for _ in 1 2 3 4 5 6 7 8; do cat "$tmp/c8"; done > "$tmp/c64"
for _ in 1 2 3 4 5 6 7 8; do cat "$tmp/c64"; done > "$tmp/c512"
for _ in $(seq 32); do cat "$tmp/c512"; done > "$tmp/huge.script"
printf '1 E\n' >> "$tmp/huge.script"

expect "bad script names file and line" 2 "^sixshot-sim: $tmp/bad.script:2: " yes \
  "$sim" --script "$tmp/bad.script" --trace
expect "bad script runs no frame" 2 "." yes "$sim" --script "$tmp/bad.script" --trace --frames 5
expect "bad press section names file and line" 2 "^sixshot-sim: $tmp/bad-presses.script:2: unknown key 'Q' in the presses" yes \
  "$sim" --script "$tmp/bad-presses.script" --trace
expect "script past 64 MiB refused at its line" 2 "^sixshot-sim: $tmp/huge.script:16385: script longer than 64 MiB$" yes \
  "$sim" --script "$tmp/huge.script" --trace
expect "script past 64 MiB refused from standard input" 2 "^sixshot-sim: -:16385: script longer than 64 MiB$" yes \
  sh -c "'$sim' --script - < '$tmp/huge.script'"
expect "a tap of Escape within a frame ends the run" 0 "^frames 4," no "$sim" --script "$tmp/tap.script"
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

# Verifying: the end lines below are what two idle games reach.
printf '1 - / E\n2500 -\n1 - / E\n2500 R\n' > "$tmp/two.rec"
cp "$tmp/two.rec" "$tmp/old.rec"
printf '#game 1 657 656 7\n#game 2502 3503 1001 11\n' >> "$tmp/two.rec"
printf '#end sixshot 1.0 frames 5002 games 2 state 5a5e0b3c4f8d3f0b\n' >> "$tmp/two.rec"
state=$("$sim" --script "$tmp/two.rec" --trace 2>/dev/null | tail -1 | cut -d' ' -f2-15 | tr -d '\n' |
  python3 -c 'import sys; h=14695981039346656037
for b in sys.stdin.buffer.read(): h=((h^b)*1099511628211)%2**64
print("%016x"%h)')
sed -i "s/state 5a5e0b3c4f8d3f0b/state $state/" "$tmp/two.rec"
sed 's/1001 11/1002 11/' "$tmp/two.rec" > "$tmp/raised.rec"
head -c -5 "$tmp/two.rec" > "$tmp/cut.rec"
expect_out() {  # description, expected status, stdout pattern, command...
  local what=$1 status=$2 pattern=$3
  shift 3
  "$@" > "$tmp/out" 2> "$tmp/err"
  local got=$?
  if [ "$got" -ne "$status" ] || ! grep -qE -- "$pattern" "$tmp/out"; then
    echo "FAIL $what: exit status $got, expected $status; stdout:"; cat "$tmp/out" "$tmp/err"
    failures=$((failures + 1)); return
  fi
  echo "ok   $what"
}
expect_out "a recording verifies against its end lines (the digest is the trace's state fields)" 0 \
  "^verified: 5002 frames, 2 games: 656 \(level 7\), 1001 \(level 11\); recorded by sixshot 1.0$" \
  "$sim" --verify "$tmp/two.rec"
expect_out "verifying from standard input" 0 "^verified: 5002 frames" sh -c "'$sim' --verify - < '$tmp/two.rec'"
expect "a raised score does not verify: status 1" 1 \
  "^sixshot-sim: $tmp/raised.rec: does not verify: game 2 score: the recording states 1002, the replay reaches 1001$" yes \
  "$sim" --verify "$tmp/raised.rec"
expect "a cut end line is a bad file: status 2" 2 "^sixshot-sim: $tmp/cut.rec:7: " yes "$sim" --verify "$tmp/cut.rec"
expect "no end line: nothing to verify, status 3" 3 "^sixshot-sim: $tmp/old.rec: nothing to verify" yes \
  "$sim" --verify "$tmp/old.rec"
expect "past the bound of frames: status 4" 4 \
  "^sixshot-sim: $tmp/two.rec: too long to verify: the recording states 5002 frames, past the bound of 5001$" yes \
  "$sim" --verify "$tmp/two.rec" --max-frames 5001
expect_out "--max-frames lifts the bound" 0 "^verified: 5002 frames" "$sim" --verify "$tmp/two.rec" --max-frames 5002
expect "a missing recording: status 2" 2 "^sixshot-sim: $tmp/none.rec: cannot read" yes "$sim" --verify "$tmp/none.rec"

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
