#!/usr/bin/env python3
"""Writes a replay script of a busy game: Enter, then the ship sweeps left and right across the
field, HALF pairs of frames each way, tapping fire every other frame (a volley each time), with a
fresh Enter about every 1,200 frames to start a new game once the last is over.

    tools/accessibility/sweeping_fire.py [HALF] [FRAMES] > busy.script

With HALF 40 the first game reaches level 16 and ends on frame 1,597; the second has a second
of 48 explosion sounds (eight for each enemy destroyed), frames 2,190 to 2,249, the busiest
second of the first 12,000 frames. docs/accessibility.md measures the flashes of both games
(from `sweeping_fire.py 40 12000`).
"""
import sys


def script(half, frames):
    lines = ["# sweeping left and right, fire tapped every other frame", "1 E"]
    n = 1
    while n < frames:
        for way in "LR":
            for _ in range(half):
                lines += [f"1 {way}F", f"1 {way}"]
                n += 2
        if n % 1200 < 4 * half:  # the first sweep past each 1,200th frame
            lines += ["1 E", "1 -"]
            n += 2
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    try:
        half, frames = (int(a) for a in (sys.argv[1:] + ["40", "3000"][len(sys.argv) - 1:])[:2])
    except ValueError:
        sys.exit("sweeping_fire: HALF and FRAMES must be whole numbers")
    if half < 1 or frames < 1:
        sys.exit("sweeping_fire: HALF and FRAMES must be 1 or more")
    sys.stdout.write(script(half, frames))
