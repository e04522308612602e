#!/usr/bin/env python3
"""Counts the flashes in a sequence of frames and prints the worst second.

    tools/accessibility/flashes.py [--fps N] [--area F] [--field W,H] FRAME.png... | FOLDER

Frames are read in the order given (a FOLDER: its .png files by name). A general flash is a pair
of opposing changes in relative luminance of 0.1 or more (a tenth of the brightest white) where
the darker of the two pictures is below 0.8; a red flash is a pair of opposing changes of
saturated red, a pixel whose red is at least 80% of its red, green and blue together, by more
than 20 in (R - G - B) x 320 (R, G, B linear, below zero taken as zero). Those are the
definitions of the web content accessibility guidelines (WCAG 2.2, "general flash and red flash
thresholds"), which games' accessibility guidelines follow.

A change counts when the pixels that change together in one direction on one frame cover more
than a quarter of the frame (--area), or with --field W,H more than a quarter of some W x H part
of it: the guidelines' rule is a quarter of any 10 degree field of view, about 341 x 256 pixels of
a 1024 x 768 screen at the usual distance (213,160 for a 640 x 480 picture shown full screen
there). The largest share of any such part is taken on every frame, which can only overcount. Each pixel's change is measured from its last turning
point, so a fade over several frames counts as one change. More than three flashes of either
kind in any second (--fps frames) exceeds the guidelines. Prints the frames read, the worst
second of each kind with its frames, the largest share of the frame that changed at once, and
whether the sequence keeps within the limits. Status 0 whatever it finds; 2 for a bad frame.
"""
import argparse
import os
import sys
from dataclasses import dataclass

import numpy as np

import srgb

LUMINANCE_STEP = 0.1
DARKER_BELOW = 0.8
RED_STEP = 20.0
SATURATED_RED = 0.8
FLASHES_PER_SECOND = 3


def fail(why):
    print(f"flashes: {why}", file=sys.stderr)
    sys.exit(2)


def linear_rgb(frame):
    """HxWx3 uint8 sRGB to linear light 0..1."""
    return srgb.to_linear(frame.astype(np.float64) / 255.0)


def relative_luminance(linear):
    return linear @ np.array([0.2126, 0.7152, 0.0722])


def red_value(linear):
    """(R - G - B) x 320, below zero taken as zero, where the pixel is saturated red; else 0."""
    r, g, b = linear[..., 0], linear[..., 1], linear[..., 2]
    total = r + g + b
    saturated = (total > 0) & (r >= SATURATED_RED * total)
    return np.where(saturated, np.maximum(r - g - b, 0.0) * 320.0, 0.0)


class Turns:
    """Per pixel: the value at its last turning point and the way it last went (+1, -1, 0).
    step() reports which pixels made a change of STEP or more, opposite to their last one."""

    def __init__(self, first, step, darker_below=None):
        self.ref = first.copy()
        self.way = np.zeros(first.shape, dtype=np.int8)
        self.step_size = step
        self.darker_below = darker_below

    def step(self, value):
        rising = (value - self.ref >= self.step_size) & (self.way != 1)
        falling = (self.ref - value >= self.step_size) & (self.way != -1)
        if self.darker_below is not None:
            rising &= self.ref < self.darker_below
            falling &= value < self.darker_below
        # Between turns the reference follows the value the way it is going.
        self.ref = np.where(self.way == 1, np.maximum(self.ref, value), self.ref)
        self.ref = np.where(self.way == -1, np.minimum(self.ref, value), self.ref)
        turned = rising | falling
        self.ref = np.where(turned, value, self.ref)
        self.way = np.where(rising, 1, np.where(falling, -1, self.way)).astype(np.int8)
        return rising, falling


def largest_share(mask, field):
    """The share of MASK that is set: over the whole of it, or (FIELD = (w, h)) the largest over
    every w x h part of it."""
    if field is None:
        return float(mask.mean())
    w, h = min(field[0], mask.shape[1]), min(field[1], mask.shape[0])
    sums = np.pad(mask.astype(np.int64).cumsum(0).cumsum(1), ((1, 0), (1, 0)))
    windows = sums[h:, w:] - sums[:-h, w:] - sums[h:, :-w] + sums[:-h, :-w]
    return float(windows.max()) / (w * h)


@dataclass
class Worst:
    flashes: float = 0.0  # opposing changes in the worst second, halved
    first_frame: int = 0  # its first frame, counted from 0
    largest_area: float = 0.0  # the largest share of the frame that changed one way at once


@dataclass
class Measurement:
    frames: int
    general: Worst
    red: Worst

    def within_limits(self):
        return max(self.general.flashes, self.red.flashes) <= FLASHES_PER_SECOND


def screen_changes(areas, area):
    """(frame, +1|-1) for every frame whose pixels changing one way cover more than AREA; a
    change the same way as the last one is the same change continuing and is dropped."""
    changes = []
    for frame, (up, down) in enumerate(areas):
        for way, share in ((1, up), (-1, down)):
            if share > area and (not changes or changes[-1][1] != way):
                changes.append((frame, way))
    return changes


def worst_second(changes, fps, largest):
    worst = Worst(largest_area=largest)
    frames = [frame for frame, _ in changes]
    for i, start in enumerate(frames):
        count = sum(1 for f in frames[i:] if f < start + fps)
        if count / 2 > worst.flashes:
            worst.flashes, worst.first_frame = count / 2, start
    return worst


def measure(frames, fps=60, area=0.25, field=None):
    """FRAMES: an iterable of HxWx3 uint8 arrays, all of one size; FIELD: None (the whole frame)
    or (w, h), the part of it the area rule applies to."""
    general = red = None
    general_areas, red_areas = [], []
    count = 0
    shape = None
    for frame in frames:
        if frame.ndim != 3 or frame.shape[2] != 3:
            raise ValueError(f"frame {count} is not an RGB picture")
        if shape is None:
            shape = frame.shape
        elif frame.shape != shape:
            raise ValueError(f"frame {count} is {frame.shape[1]}x{frame.shape[0]}, "
                             f"the first was {shape[1]}x{shape[0]}")
        linear = linear_rgb(frame)
        lum, red_now = relative_luminance(linear), red_value(linear)
        if general is None:
            general = Turns(lum, LUMINANCE_STEP, DARKER_BELOW)
            red = Turns(red_now, RED_STEP)
            general_areas.append((0.0, 0.0))
            red_areas.append((0.0, 0.0))
        else:
            for turns, value, areas in ((general, lum, general_areas), (red, red_now, red_areas)):
                up, down = turns.step(value)
                areas.append((largest_share(up, field), largest_share(down, field)))
        count += 1

    def worst(areas):
        largest = max((max(a) for a in areas), default=0.0)
        return worst_second(screen_changes(areas, area), fps, largest)

    return Measurement(count, worst(general_areas), worst(red_areas))


def frame_paths(args):
    if len(args) == 1 and os.path.isdir(args[0]):
        names = sorted(n for n in os.listdir(args[0]) if n.endswith(".png"))
        return [os.path.join(args[0], n) for n in names]
    return args


def read_frames(paths):
    from PIL import Image

    for path in paths:
        try:
            with Image.open(path) as picture:
                yield np.asarray(picture.convert("RGB"))
        except (OSError, ValueError) as fault:
            fail(f"{path}: not a picture this tool reads ({fault})")


def field_size(text):
    parts = text.split(",")
    if len(parts) != 2 or not all(p.isdigit() and int(p) > 0 for p in parts):
        raise argparse.ArgumentTypeError(f"{text!r} is not W,H (whole numbers above 0)")
    return int(parts[0]), int(parts[1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("frames", nargs="+")
    parser.add_argument("--fps", type=int, default=60, help="frames a second (60)")
    parser.add_argument("--area", type=float, default=0.25,
                        help="share of the frame a change must cover (0.25)")
    parser.add_argument("--field", type=field_size, metavar="W,H",
                        help="apply the share to every W x H part of the frame instead")
    args = parser.parse_args()
    if args.fps < 1 or not 0 < args.area < 1:
        fail("--fps must be 1 or more and --area between 0 and 1")
    paths = frame_paths(args.frames)
    if not paths:
        fail(f"{args.frames[0]}: no .png frames in it")
    try:
        m = measure(read_frames(paths), args.fps, args.area, args.field)
    except ValueError as fault:
        fail(str(fault))
    print(f"frames: {m.frames} ({m.frames / args.fps:.1f} s at {args.fps} a second)")
    where = "the frame" if args.field is None else f"a {args.field[0]}x{args.field[1]} part"
    for name, worst in (("general", m.general), ("red", m.red)):
        print(f"{name} flashes: worst second {worst.flashes:g} (from frame {worst.first_frame}), "
              f"largest share of {where} changing at once {worst.largest_area:.1%}")
    if m.within_limits():
        print(f"within the limits: at most {FLASHES_PER_SECOND} flashes of each kind a second")
    else:
        print(f"EXCEEDS the limits: more than {FLASHES_PER_SECOND} flashes in a second")


if __name__ == "__main__":
    main()
