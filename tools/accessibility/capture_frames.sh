#!/usr/bin/env bash
# Every frame of a stretch of a recording, as the game draws it: the real program plays the
# recording back in its 640x480 window under a private Xvfb, paused, and is stepped one frame at
# a time; each frame is saved as OUTDIR/frame-NNNNN.png. For the flash counter
# (tools/accessibility/flashes.py OUTDIR).
#   tools/accessibility/capture_frames.sh RECORDING SKIP COUNT OUTDIR [PROGRAM]
# SKIP frames are stepped over first (a few more run before the pause takes hold: the playback
# indicator at the bottom right of each frame gives its number), then COUNT frames are saved.
# PROGRAM is build/release/program/sixshot by default. The game gets a settings and a data folder
# of its own (a window, no prompt, no pause on losing the focus) and no sound device. Needs Xvfb,
# xdotool, xwd and python3 (tools/setup.sh test).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() {
  echo "capture_frames: $*" >&2
  exit 2
}
[ $# -ge 4 ] || fail "usage: capture_frames.sh RECORDING SKIP COUNT OUTDIR [PROGRAM]"
recording=$1 skip=$2 count=$3 out=$4
program=${5:-$root/build/release/program/sixshot}
[ -r "$recording" ] || fail "$recording: no such recording"
[[ $skip =~ ^[0-9]+$ && $count =~ ^[1-9][0-9]*$ ]] || fail "SKIP and COUNT must be whole numbers"
[ -x "$program" ] || fail "no program at $program: build it first (make build)"
for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash tools/setup.sh test installs it)"
done
mkdir -p "$out"
scratch=$(mktemp -d)
source "$root/tools/soak/private_display.sh"
start_private_display
trap 'stop_private_display; rm -rf "$scratch"' EXIT

mkdir -p "$scratch/config/sixshot" "$scratch/data"
printf 'sixshot-settings = 1\nfull-screen = never\npause-on-focus-loss = no\n' \
  >"$scratch/config/sixshot/settings.conf"
XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data SDL_AUDIODRIVER=dummy \
  "$program" --replay "$recording" 2>"$scratch/stderr.txt" &
game=$!
find_game_window
xdotool key p
# Each shown frame takes the steps asked for since the last, at most 8 (more are dropped): one
# press every 25 ms stays well below that even when the game shows only a few frames a second.
if [ "$skip" -gt 0 ]; then
  xdotool key --delay 25 --repeat "$skip" s
  sleep 3
fi

grab() { xwd -silent -id "$window" >"$1"; }
grab "$scratch/last.xwd"
for n in $(seq -f '%05g' 1 "$count"); do
  xdotool key s
  # The frame is there once the picture changes (the indicator's frame number always does).
  for _ in $(seq 200); do
    grab "$scratch/$n.xwd"
    cmp -s "$scratch/$n.xwd" "$scratch/last.xwd" || break
    sleep 0.02
  done
  cmp -s "$scratch/$n.xwd" "$scratch/last.xwd" && fail "frame $n did not come within 4 s"
  cp "$scratch/$n.xwd" "$scratch/last.xwd"
done
quit_game

python3 - "$root/tools" "$scratch" "$out" "$count" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[1])
from xwd_to_png import read_xwd, write_png
scratch, out, count = sys.argv[2], sys.argv[3], int(sys.argv[4])
for n in range(1, count + 1):
    write_png(os.path.join(out, f"frame-{n:05d}.png"), *read_xwd(os.path.join(scratch, f"{n:05d}.xwd")))
PY
echo "capture_frames: $count frames in $out"
