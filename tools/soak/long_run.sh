#!/usr/bin/env bash
# Runs the real program for a while under a private Xvfb with generated key
# presses, then presses Escape. Reports presents per second (counted by a
# preload library around the buffer swap), the program's memory over time and
# its exit status.
#   tools/soak/long_run.sh PROGRAM SECONDS [OUTDIR]
set -euo pipefail
program=$(readlink -f "$1")
seconds=$2
out=${3:-$(mktemp -d)}
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
cc -O2 -shared -fPIC -o "$out/libframe_counter.so" "$here/frame_counter.c" -ldl

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 2>/dev/null)
read -r display <&3
export DISPLAY=:$display
cleanup() { kill "$game" 2>/dev/null || true; pkill -f "Xvfb -displayfd" -P $$ 2>/dev/null || true; }
trap cleanup EXIT

LD_PRELOAD="$out/libframe_counter.so" SIXSHOT_FRAME_COUNT_FILE="$out/frames.txt" \
  SDL_AUDIODRIVER=dummy "$program" 2> "$out/stderr.txt" &
game=$!
for _ in $(seq 50); do
  window=$(xdotool search --name '^Sixshot$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.2
done
sleep 0.5
xdotool windowfocus "$window"
xdotool key n
sleep 1

: > "$out/memory.txt"
keys=(Left Right Up Down)
end=$((SECONDS + seconds))
next_sample=$SECONDS
while [ $SECONDS -lt $end ]; do
  xdotool key Return
  xdotool keydown space
  for _ in 1 2 3 4; do
    k=${keys[$((RANDOM % 4))]}
    xdotool keydown "$k"; sleep 0.$((RANDOM % 6 + 2)); xdotool keyup "$k"
  done
  xdotool keyup space
  if [ $SECONDS -ge $next_sample ]; then
    echo "$SECONDS $(awk '/VmRSS/ {print $2}' /proc/$game/status)" >> "$out/memory.txt"
    next_sample=$((SECONDS + 10))
  fi
done
xdotool key Escape
status=0
wait "$game" || status=$?
echo "exit status: $status"
awk 'NR > 2 {n++; s+=$2; if (min==""||$2<min) min=$2; if ($2>max) max=$2} END {printf "presents per second over %d s of play: mean %.2f, min %d, max %d\n", n, s/n, min, max}' "$out/frames.txt"
awk 'NR==1 {first=$2} {last=$2; if ($2>max) max=$2} END {printf "resident memory: %d KB at start of play, %d KB at the end, %d KB at most\n", first, last, max}' "$out/memory.txt"
echo "details in $out"
[ "$status" -eq 0 ]
