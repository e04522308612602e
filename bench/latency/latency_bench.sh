#!/usr/bin/env bash
# Press-to-present latency of the real program, measured from outside: under a
# private Xvfb (Mesa's software OpenGL), arrow presses are sent through XTest at
# random moments during play, and each is timed to the return of the swap that
# shows the first frame that read it. A preload library logs the program's
# key-downs and swaps on the monotonic clock the sender logs its presses on.
# Prints the latency's median, mean, 90th percentile and maximum, and the
# presents a second and their intervals over the same time.
#   bench/latency/latency_bench.sh PROGRAM [PRESSES [SEED [OUTDIR]]]
# PRESSES defaults to 120 (about 40 s of play); SEED picks the moments.
# Needs cc, pkg-config, SDL's and XTest's headers (tools/setup.sh), xdotool.
set -euo pipefail
program=$(readlink -f "$1")
presses=${2:-120}
seed=${3:-1}
out=${4:-$(mktemp -d)}
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
soak=$here/../../tools/soak

cc -O2 -Wall -Wextra -Werror -shared -fPIC $(pkg-config --cflags sdl2) \
  -o "$out/libframe_counter.so" "$soak/frame_counter.c" -ldl
cc -O2 -Wall -Wextra -Werror -o "$out/press_keys" "$here/press_keys.c" \
  $(pkg-config --cflags --libs x11 xtst)
source "$soak/private_display.sh"
start_private_display

# The program keeps every session it plays: in a data folder of the run's own.
LD_PRELOAD="$out/libframe_counter.so" SIXSHOT_EVENT_LOG_FILE="$out/events.txt" XDG_DATA_HOME="$out/data" \
  SDL_AUDIODRIVER=dummy "$program" 2> "$out/stderr.txt" &
game=$!
find_game_window
xdotool key n
# Play begins once the pictures and sounds are loaded: wait for a second of frames.
for _ in $(seq 300); do
  [ "$(grep -c '^swap' "$out/events.txt" 2>/dev/null || true)" -ge 60 ] && break
  sleep 0.2
done
"$out/press_keys" "$out/presses.txt" "$presses" "$seed"
xdotool key Escape
status=0
wait "$game" || status=$?
game=
if [ "$status" -ne 0 ]; then
  echo "the program ended with status $status; details in $out; its last lines:" >&2
  tail -n 5 "$out/stderr.txt" >&2 || true
  exit 1
fi
python3 "$here/latency_report.py" "$out/presses.txt" "$out/events.txt"
echo "details in $out"
