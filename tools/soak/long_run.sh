#!/usr/bin/env bash
# Runs the real program for a while under a private Xvfb with generated key
# presses, then presses Escape. Reports presents per second (counted by a
# preload library around the buffer swap), the presents per second over the
# whole play and the spread of the intervals between them, the program's memory
# over time and its exit status.
#   tools/soak/long_run.sh PROGRAM SECONDS [OUTDIR]
set -euo pipefail
program=$(readlink -f "$1")
seconds=$2
out=${3:-$(mktemp -d)}
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
cc -O2 -shared -fPIC $(pkg-config --cflags sdl2) -o "$out/libframe_counter.so" "$here/frame_counter.c" -ldl
source "$here/private_display.sh"
start_private_display

LD_PRELOAD="$out/libframe_counter.so" SIXSHOT_FRAME_COUNT_FILE="$out/frames.txt" \
  SIXSHOT_SWAP_TIMES_FILE="$out/swaps.txt" \
  XDG_DATA_HOME="$out/data" SDL_AUDIODRIVER=dummy "$program" 2> "$out/stderr.txt" &
game=$!
find_game_window
xdotool key n
sleep 1
play_start=$(tail -n 1 "$out/swaps.txt" | cut -d' ' -f1)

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
play_end=$(tail -n 1 "$out/swaps.txt" | cut -d' ' -f1)
xdotool key Escape
status=0
wait "$game" || status=$?
echo "exit status: $status"
awk 'NR > 2 {n++; s+=$2; if (min==""||$2<min) min=$2; if ($2>max) max=$2} END {printf "presents per second over %d s of play: mean %.2f, min %d, max %d\n", n, s/n, min, max}' "$out/frames.txt"
# Every present during the play: total presents over total time, and the
# intervals between them sorted for the spread.
awk -v a="$play_start" -v b="$play_end" '$1 > a && $1 <= b' "$out/swaps.txt" > "$out/play_swaps.txt"
awk 'NR > 1 {printf "%.3f\n", ($1 - last) * 1000} {last = $1}' "$out/play_swaps.txt" | sort -n > "$out/intervals.txt"
awk -v a="$play_start" -v b="$play_end" 'END {printf "presents over the play: %d in %.3f s, %.3f a second\n", NR, b - a, NR / (b - a)}' "$out/play_swaps.txt"
awk '{v[NR] = $1} END {printf "intervals (ms): min %.3f, median %.3f, p99 %.3f, max %.3f over %d\n", v[1], v[int((NR + 1) / 2)], v[int(NR * 0.99 + 0.5)], v[NR], NR}' "$out/intervals.txt"
awk 'NR==1 {first=$2} {last=$2; if ($2>max) max=$2} END {printf "resident memory: %d KB at start of play, %d KB at the end, %d KB at most\n", first, last, max}' "$out/memory.txt"
echo "details in $out"
[ "$status" -eq 0 ]
