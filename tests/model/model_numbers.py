"""The model's numbers: 32-bit reals and integers as the game keeps them, its
speeds and key codes, and the random generator."""

import struct

_F32 = struct.Struct('<f')


def f32(v):
    """Round a double to the nearest 32-bit real."""
    return _F32.unpack(_F32.pack(v))[0]


def i32(v):
    """Wrap an integer to signed 32-bit two's complement."""
    v &= 0xFFFFFFFF
    return v - 0x100000000 if v & 0x80000000 else v


def tdiv(a, b):
    """Integer division truncating toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


DEG2RAD = 0.017453292519943295
RAD2DEG = 57.29577951308232

# Speeds as they sit in 32-bit fields.
SPEED_1_7 = f32(1.7)
SPEED_2_2 = f32(2.2)
SPEED_2_8 = f32(2.8)
TENTH = f32(0.1)

# Key codes.
KEY_ENTER, KEY_ESCAPE, KEY_SPACE = 13, 27, 32
KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN = 37, 38, 39, 40
LETTER_KEYS = {'L': KEY_LEFT, 'R': KEY_RIGHT, 'U': KEY_UP, 'D': KEY_DOWN,
               'F': KEY_SPACE, 'E': KEY_ENTER, 'X': KEY_ESCAPE}


# ---------------------------------------------------------------------------
# Random generator: minimal standard Lehmer generator, multiplier 48271.

class Generator:
    def __init__(self):
        self.state = 4660

    def next_state(self):
        s = self.state
        hi, lo = s // 44488, s % 44488          # s is always positive
        t = 48271 * lo - 3399 * hi
        if t < 0:
            t += 2147483647
        self.state = t
        return t

    def unit(self):
        u = self.next_state() & 0x1FFFFFFC
        v = self.next_state() & 0x1FFFFFF8
        return (u + v / 134217728.0) / 536870912.0

    def int_between(self, a, b):
        d = i32(b - a)
        if d > 0:
            n, base = d + 1, a
        else:
            n, base = 1 - d, b
        r = self.unit()                          # drawn in both branches
        return base + int(r * n)
