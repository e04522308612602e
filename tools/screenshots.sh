#!/usr/bin/env bash
# The README's two pictures, taken from the real program under a private Xvfb: the title screen
# (docs/title.png) and a game in play (docs/play.png), each the game's 640x480 window; and the
# options screen (docs/options.png), with every setting at its default.
#   tools/screenshots.sh [PROGRAM] [OUTDIR]
# PROGRAM is build/release/program/sixshot by default (build/play/program/sixshot if there is
# no release build), OUTDIR docs/. Needs Xvfb, xdotool, xwd and python3 (tools/setup.sh test).
# The play is driven by key presses with real time between them, so each run's picture of the
# play differs a little.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
if [ -z "$program" ]; then
  program=$root/build/release/program/sixshot
  [ -x "$program" ] || program=$root/build/play/program/sixshot
fi
[ -x "$program" ] || { echo "screenshots: no program at $program: build it first (make build)" >&2; exit 1; }
out=${2:-$root/docs}
mkdir -p "$out"
for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (bash tools/setup.sh test installs it)" >&2; exit 1; }
done
scratch=$(mktemp -d)

source "$root/tools/soak/private_display.sh"
start_private_display
trap 'stop_private_display; rm -rf "$scratch"' EXIT

shoot() {  # NAME: the game's window, now, as OUTDIR/NAME.png
  xwd -silent -id "$window" >"$scratch/$1.xwd"
  python3 "$root/tools/xwd_to_png.py" "$scratch/$1.xwd" "$out/$1.png"
  echo "$out/$1.png"
}

# A settings folder of its own: every setting at its default, and the machine's file untouched.
XDG_CONFIG_HOME=$scratch/config SDL_AUDIODRIVER=dummy "$program" 2>"$scratch/stderr.txt" &
game=$!
find_game_window
xdotool key n  # a window, not full screen
sleep 2
shoot title
xdotool key o
sleep 1
shoot options
xdotool key Escape
sleep 0.5

# A game: fire held, the ship steered left and right low on the field, until enemies and their
# bullets fill the field.
xdotool key Return
sleep 0.5
xdotool keydown space
for k in Left Right Right Left Left Right; do
  xdotool keydown "$k"
  sleep 0.7
  xdotool keyup "$k"
done
# Fire tapped just before the picture, so that volleys are on their way up in it.
xdotool keyup space
for _ in 1 2 3; do
  xdotool key space
  sleep 0.12
done
shoot play
xdotool keyup space
xdotool key Escape
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || { echo "screenshots: the game exited with status $status:" >&2; cat "$scratch/stderr.txt" >&2; exit 1; }
