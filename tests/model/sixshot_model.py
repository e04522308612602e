#!/usr/bin/env python3
"""A second, independent model of Sixshot's game logic.

Runs a replay script through a pure-Python copy of the frame loop and prints
the same per-frame state trace as `sixshot-sim --trace`, so that the two can
be diffed line by line.  Standard library only.

Number handling, kept deliberately explicit:
  * every 32-bit real field holds a Python float that is exactly a float32
    value; `f32()` rounds a double to the nearest float32;
  * sine, cosine and arctangent are worked in doubles, and only the value
    stored into a 32-bit field is rounded;
  * a 32-bit field plus an integer constant (x + 16, y + 32, ...) is a float32
    sum, rounded before it is truncated; the ship's core box (PlayerX + 12,
    PlayerY + 20) is summed in double;
  * every real-to-integer conversion and every integer division truncates
    toward zero (`int()` and `tdiv()`, never `//` on signed values).
"""

import argparse
import re
import sys

from model_game import Game
from model_numbers import LETTER_KEYS

# ---------------------------------------------------------------------------
# Replay scripts.

class ScriptError(Exception):
    pass


def parse_letters(text, repeats):
    """Key codes of a KEYS or PRESSES field, each letter at most `repeats` times,
    as {code: times}; None when the field is malformed."""
    if text == '-':
        return {}
    out = {}
    for ch in text:
        if ch not in LETTER_KEYS:
            return None
        code = LETTER_KEYS[ch]
        out[code] = out.get(code, 0) + 1
        if out[code] > repeats:
            return None
    return out


def parse_script(data, name):
    """Returns a list of (count, frozenset of key codes, presses), presses a
    {code: presses} for the line's first frame or None for the automatic rule."""
    if b'\0' in data:
        line_no = data[:data.index(b'\0')].count(b'\n') + 1
        raise ScriptError('%s:%d: NUL byte' % (name, line_no))
    segments = []
    lines = data.split(b'\n')
    for n, raw in enumerate(lines, 1):
        if n == len(lines) and raw == b'':
            break                                # text after the last line end
        if len(raw) > 4096:
            raise ScriptError('%s:%d: line too long' % (name, n))
        if raw.endswith(b'\r'):
            raw = raw[:-1]
        text = raw.decode('latin-1')
        fields = text.replace('\t', ' ').split(' ')
        fields = [f for f in fields if f]
        if not fields or fields[0].startswith('#'):
            continue
        presses = None
        if len(fields) == 4 and fields[2] == '/':
            presses = parse_letters(fields[3], 99)
            if presses is None:
                raise ScriptError('%s:%d: bad presses' % (name, n))
            fields = fields[:2]
        if len(fields) != 2:
            raise ScriptError('%s:%d: expected COUNT KEYS [/ PRESSES]' % (name, n))
        count_text, keys_text = fields
        if not re.fullmatch('[0-9]+', count_text):
            raise ScriptError('%s:%d: bad count' % (name, n))
        count = int(count_text)
        if not 1 <= count <= 100000000:
            raise ScriptError('%s:%d: count out of range' % (name, n))
        keys = parse_letters(keys_text, 1)
        if keys is None:
            raise ScriptError('%s:%d: bad keys' % (name, n))
        segments.append((count, frozenset(keys), presses))
    return segments


def frames_of(segments):
    """(held, presses) per frame; presses None for the automatic rule."""
    for count, keys, presses in segments:
        yield keys, presses
        for _ in range(count - 1):
            yield keys, {}


def run(segments, max_frames, lives, level, out, literal=False):
    game = Game(lives, level, literal)
    if segments is None:
        held_seq = iter(lambda: (frozenset(), None), None)
    else:
        held_seq = frames_of(segments)
    frame_no = 0
    write = out.write
    for held, presses in held_seq:
        if max_frames is not None and frame_no >= max_frames:
            break
        frame_no += 1
        ended = game.frame(held, presses)
        write(game.trace_line(frame_no) + '\n')
        if ended:
            break
    return game


def main(argv=None):
    ap = argparse.ArgumentParser(description='Independent model of the game logic; prints the state trace.')
    ap.add_argument('--script')
    ap.add_argument('--frames', type=int)
    ap.add_argument('--lives', type=int, default=3)
    ap.add_argument('--level', type=int, default=1)
    ap.add_argument('--trace', action='store_true', help='accepted for symmetry; the trace is always printed')
    ap.add_argument('--stats', action='store_true', help='count rare events and print them on stderr')
    ap.add_argument('--literal', action='store_true',
                    help='walk every pair in the collision pass (slow, for checking the shortcut)')
    args = ap.parse_args(argv)
    if args.script is None and args.frames is None:
        ap.error('need --script or --frames')
    for name, value, top in (('--frames', args.frames, 1000000000),
                             ('--lives', args.lives, 1000000000),
                             ('--level', args.level, 1000000)):
        if value is not None and not 1 <= value <= top:
            ap.error('%s must be from 1 to %d' % (name, top))
    segments = None
    if args.script is not None:
        if args.script == '-':
            data, name = sys.stdin.buffer.read(), '-'
        else:
            with open(args.script, 'rb') as f:
                data = f.read()
            name = args.script
        try:
            segments = parse_script(data, name)
        except ScriptError as e:
            sys.stderr.write('sixshot_model: %s\n' % e)
            return 2
    game = run(segments, args.frames, args.lives, args.level, sys.stdout, args.literal)
    if args.stats:
        for name, n in sorted(game.stats.items()):
            sys.stderr.write('%s: %d\n' % (name, n))
    return 0


if __name__ == '__main__':
    sys.exit(main())
