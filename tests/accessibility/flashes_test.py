#!/usr/bin/env python3
"""The flash counter of tools/accessibility/flashes.py on tiny made-up frame sequences: two
seconds of 8x8 frames at 24 a second, each case a pattern of what a part of the frame shows."""
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "accessibility"))
import flashes  # noqa: E402

FPS = 24
SECONDS = 2
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
GREY = (128, 128, 128)
LIGHT = (236, 236, 236)  # relative luminance 0.84: white and this are both above 0.8
RED, DARKER_RED = (255, 0, 0), (200, 0, 0)  # 0.09 apart in luminance, 135 in red
PINK = (255, 0, 200)  # (R - G - B) x 320 is 135, but red is only 63% of it: not saturated red


def sequence(colours, rows=8, seconds=SECONDS):
    """Frames whose top ROWS of 8 rows show colours(frame) and whose rest stays grey."""
    frames = []
    for n in range(FPS * seconds):
        frame = np.full((8, 8, 3), GREY, dtype=np.uint8)
        frame[:rows] = colours(n)
        frames.append(frame)
    return frames


def toggling(a, b, every):
    return lambda n: a if (n // every) % 2 == 0 else b


def grey_of_luminance(y):
    """The sRGB grey whose relative luminance is Y."""
    c = 12.92 * y if y <= 0.0031308 else 1.055 * y ** (1 / 2.4) - 0.055
    return (round(255 * c),) * 3


def fade(n):
    """Black to white and back once a second, in steps of a twelfth of the luminance: no two
    frames in a row are a tenth apart."""
    phase = n % FPS
    return grey_of_luminance(min(phase, FPS - phase) / 12)


class FlashCounterTest(unittest.TestCase):
    def test_cases(self):
        # name, frames, general flashes and red flashes in the worst second
        cases = [
            ("steady", sequence(lambda n: GREY), 0, 0),
            ("2 flashes a second", sequence(toggling(BLACK, WHITE, 6)), 2, 0),
            ("4 flashes a second", sequence(toggling(BLACK, WHITE, 3)), 4, 0),
            ("4 a second over 3/8 of the frame", sequence(toggling(BLACK, WHITE, 3), rows=3), 4, 0),
            ("4 a second over 1/8 of the frame", sequence(toggling(BLACK, WHITE, 3), rows=1), 0, 0),
            ("4 a second over exactly a quarter", sequence(toggling(BLACK, WHITE, 3), rows=2), 0, 0),
            ("bright flicker, darker above 0.8", sequence(toggling(LIGHT, WHITE, 3)), 0, 0),
            ("red to black 4 a second", sequence(toggling(RED, BLACK, 3)), 4, 4),
            ("red shade 4 a second", sequence(toggling(RED, DARKER_RED, 3)), 0, 4),
            ("red 4 a second over 1/8", sequence(toggling(RED, BLACK, 3), rows=1), 0, 0),
            ("pink to black 4 a second", sequence(toggling(PINK, BLACK, 3)), 4, 0),
            ("a slow fade once a second", sequence(fade), 1, 0),
        ]
        for name, frames, general, red in cases:
            with self.subTest(name):
                m = flashes.measure(frames, fps=FPS)
                self.assertEqual(m.frames, FPS * SECONDS)
                self.assertEqual((m.general.flashes, m.red.flashes), (general, red))
                self.assertEqual(m.within_limits(), max(general, red) <= 3)

    def test_field_of_view(self):
        # A quarter of the frame flashing 4 times a second: not more than a quarter of the whole
        # frame, but more than a quarter of every 4x4 part that holds it, and all of a 2x2 one.
        frames = sequence(toggling(BLACK, WHITE, 3), rows=2)
        for field, general in ((None, 0), ((4, 4), 4), ((2, 2), 4), ((8, 1), 4), ((8, 8), 0)):
            with self.subTest(field=field):
                self.assertEqual(flashes.measure(frames, fps=FPS, field=field).general.flashes,
                                 general)
        # One pixel flashing in the corner: all of the 1x1 part there (the parts at the edges are
        # searched too), a quarter of the 2x2 one, which is not more than a quarter.
        one = sequence(lambda n: GREY)
        for n, frame in enumerate(one):
            frame[0, 0] = toggling(BLACK, WHITE, 3)(n)
        self.assertEqual(flashes.measure(one, fps=FPS, field=(1, 1)).general.flashes, 4)
        self.assertEqual(flashes.measure(one, fps=FPS, field=(2, 2)).general.flashes, 0)

    def test_worst_second_is_found_where_it_is(self):
        # Steady for a second, then 4 flashes a second for two seconds.
        frames = sequence(lambda n: BLACK if n < FPS else toggling(BLACK, WHITE, 3)(n), seconds=3)
        m = flashes.measure(frames, fps=FPS)
        self.assertEqual(m.general.flashes, 4)
        self.assertEqual(m.general.first_frame, FPS + 3)
        self.assertAlmostEqual(m.general.largest_area, 1.0)

    def test_frames_of_another_size_are_refused(self):
        frames = [np.zeros((8, 8, 3), np.uint8), np.zeros((8, 9, 3), np.uint8)]
        with self.assertRaisesRegex(ValueError, "frame 1 is 9x8, the first was 8x8"):
            flashes.measure(frames)


if __name__ == "__main__":
    unittest.main()
