#!/usr/bin/env bash
# Plays a recording back in the real program under a private Xvfb at a chosen
# pace, captures what it plays through SDL's disk audio driver and reports the
# levels of a stretch of it: the peak, the RMS, the samples at the limit of the
# 16-bit range, the jumps between neighbouring samples of one channel larger
# than 16,000 (clicks), and the stretches over 10 ms where both channels are
# silent (drop-outs: the music never stops), and the loudest 100 ms (its RMS).
# The speed key is pressed two seconds into the capture, and seconds FROM to
# FROM + LENGTH are measured (7 and 8 unless set in the environment).
#   [FROM=S] [LENGTH=S] tools/soak/capture_playback_sound.sh PROGRAM RECORDING SPEED [OUTDIR]
# SPEED is 1, 2, 4 or 8. A recording to play: the first 20,000 frames of
#   sixshot-soak --frames 1000000 --write-script FILE
#   awk -v n=20000 '/^#/ {print; next} {if (t + $1 >= n) {$1 = n - t; print; exit}
#                   t += $1; print}' FILE > RECORDING
# Needs Xvfb, xdotool and python3.
set -euo pipefail
program=$(readlink -f "$1")
recording=$(readlink -f "$2")
speed=$3
out=${4:-$(mktemp -d)}
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
capture="$out/capture.raw"
rm -f "$capture"
# 48 kHz stereo signed 16-bit: four bytes a sample frame.
second=$((48000 * 4))
from=${FROM:-7}
seconds=${LENGTH:-8}
until=$((from + seconds))

source "$here/private_display.sh"
source "$here/disk_audio.sh"
start_private_display

XDG_DATA_HOME="$out/data" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture" \
  "$program" --replay "$recording" 2> "$out/stderr.txt" &
game=$!
find_game_window
size() { stat -c %s "$capture" 2>/dev/null || echo 0; }
answer_prompt_until_heard
while [ "$(size)" -lt $((2 * second)) ]; do sleep 0.05; done
xdotool key "$speed"
while [ "$(size)" -lt $((until * second)) ]; do
  kill -0 "$game" 2>/dev/null || { echo "the playback ended before $until s of sound" >&2; exit 1; }
  sleep 0.1
done
quit_game

python3 - "$capture" "$speed" "$from" "$seconds" <<'EOF'
import array, math, sys
rate = 48000
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    f.seek(int(sys.argv[3]) * rate * 4)
    samples.frombytes(f.read(int(sys.argv[4]) * rate * 4))
left, right = samples[0::2], samples[1::2]
peak = max(abs(s) for s in samples)
rms = math.sqrt(sum(s * s for s in samples) / len(samples))
at_limit = sum(1 for s in samples if s >= 32767 or s <= -32768)
jumps = sum(1 for channel in (left, right) for a, b in zip(channel, channel[1:]) if abs(b - a) > 16000)
gaps = 0
run = 0
for l, r in zip(left, right):
    run = run + 1 if l == 0 and r == 0 else 0
    if run == rate // 100 + 1:
        gaps += 1
window = rate // 10 * 2
loudest = max(math.sqrt(sum(s * s for s in samples[i:i + window]) / window)
              for i in range(0, len(samples) - window + 1, window))
print(f"{sys.argv[2]}x: {len(samples)} samples: peak {peak}, RMS {rms:.0f}, "
      f"loudest 100 ms {loudest:.0f}, "
      f"at the 16-bit limit {at_limit} ({100.0 * at_limit / len(samples):.3f}%), "
      f"jumps over 16000 {jumps}, silent gaps over 10 ms {gaps}")
EOF
echo "capture in $out"
