#!/usr/bin/env bash
# Plays the real program for a while under a private Xvfb with fire held and
# the ship steered, captures what it plays through SDL's disk audio driver and
# reports the levels of the play: sox's stats (peak, RMS, flat factor) and the
# samples at the limit of the 16-bit range, with the 100 ms windows that hold any.
#   tools/soak/capture_sound.sh PROGRAM [SECONDS] [OUTDIR]
# Needs Xvfb, xdotool, python3 and sox (installed by hand: the tests do not use it).
set -euo pipefail
program=$(readlink -f "$1")
seconds=${2:-30}
out=${3:-$(mktemp -d)}
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
capture="$out/capture.raw"
play="$out/play.raw"
rm -f "$capture"
# The output asks for 48 kHz stereo signed 16-bit; the disk driver grants it.
format=(-t raw -r 48000 -e signed -b 16 -c 2)

source "$here/private_display.sh"
source "$here/disk_audio.sh"
start_private_display

XDG_DATA_HOME="$out/data" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture" "$program" 2> "$out/stderr.txt" &
game=$!
find_game_window
# Windowed.
answer_prompt_until_heard
xdotool key Return
sleep 0.5

# The same steering every run; a lost game is restarted with Enter.
RANDOM=16
from=$(stat -c %s "$capture")
keys=(Left Right Up Down Left Right)
end=$((SECONDS + seconds))
xdotool keydown space
while [ $SECONDS -lt $end ]; do
  k=${keys[$((RANDOM % 6))]}
  xdotool keydown "$k"; sleep 0.$((RANDOM % 5 + 3)); xdotool keyup "$k"
  xdotool key Return
done
xdotool keyup space
to=$(stat -c %s "$capture")
quit_game

# Whole frames of play only.
from=$((from / 4 * 4))
dd if="$capture" of="$play" bs=1M iflag=skip_bytes,count_bytes skip=$from \
  count=$(((to - from) / 4 * 4)) status=none
echo "play: $(((to - from) / 4)) frames at 48 kHz ($(python3 -c "print(round($((to - from)) / 4 / 48000, 1))") s)"
sox "${format[@]}" "$play" -n stats 2>&1 |
  grep -E '^(Pk lev dB|RMS lev dB|RMS Pk dB|Crest factor|Flat factor|Pk count)'
python3 - "$play" <<'EOF'
import array, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
window = 4800 * 2  # 100 ms of stereo samples
at_limit = 0
windows = set()
for i, s in enumerate(samples):
    if s >= 32767 or s <= -32768:
        at_limit += 1
        windows.add(i // window)
total = len(samples)
print(f"samples at the limit: {at_limit} of {total} ({100.0 * at_limit / max(total, 1):.3f}%), "
      f"in {len(windows)} of {(total + window - 1) // window} windows of 100 ms")
EOF
echo "capture in $out"
