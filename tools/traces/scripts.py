"""Replay scripts for the trace comparisons: generated play from fixed seeds, and a table of
script-format and option cases. tools/traces/compare_traces.py runs them; the model, web and
Windows agreement tests all draw from here.
"""

import random

STEER = ['L', 'R', 'U', 'D', 'LU', 'LD', 'RU', 'RD', 'LR', 'UD', 'LRUD', '']


def keys_text(keys):
    return ''.join(sorted(set(keys), key='LRUDFEX'.index)) or '-'


def presses_text(presses):
    return ''.join(sorted(presses, key='LRUDFEX'.index)) or '-'


def press_event(rng, emit):
    """One line or two whose presses differ from what the held keys alone would give."""
    steer = rng.choice(STEER)
    r = rng.random()
    if r < 0.25:                                      # Enter tapped within a frame, never held
        emit(1, steer, 'E')
        emit(rng.randint(1, 40), steer)
    elif r < 0.35:                                    # Enter pressed several times in one frame
        emit(1, steer + rng.choice(['', 'F']), 'E' * rng.randint(2, 99))
    elif r < 0.50:                                    # Enter held down, no press counted
        emit(rng.randint(1, 30), steer + 'E', '')
        emit(rng.randint(1, 10), steer)
    elif r < 0.80:                                    # fire let go and pressed again in a frame
        emit(rng.randint(5, 60), steer + 'F')
        for _ in range(rng.randint(1, 6)):
            emit(rng.randint(1, 40), steer + 'F', 'F')
    else:                                             # arrows and fire tapped between frames
        emit(rng.randint(1, 20), steer, rng.choice(STEER) + rng.choice(['', 'F', 'FF']))


def make_script(seed, frames, stress=False, presses=False):
    """A replay script of about `frames` frames, as text, from one seed.

    With `presses`, some lines also carry press sections: Enter tapped within a
    frame or several times in one, fire and the arrows let go and pressed again
    between two frames, Enter held down without a press the game counts. Without
    it the script is what it always was for that seed.

    tests/model pins seeds that reach rare situations; any change to what
    this function draws gives those seeds other scripts, so look for new
    ones (`--stats` shows what a run reached) when changing it."""
    rng = random.Random(seed)
    lines = ['# generated, seed %d%s%s' % (seed, ' (stress)' if stress else '',
                                          ' (presses)' if presses else '')]
    total = 0

    def emit(count, keys, pressed=None):
        nonlocal total
        count = min(count, frames - total) if total < frames else count
        text = keys_text(keys)
        if pressed is not None:
            text += ' / ' + presses_text(pressed)
        # Vary the harmless surface of the format too.
        style = rng.random()
        if style < 0.05:
            lines.append('\t%03d\t%s  ' % (count, text))
        elif style < 0.08:
            lines.append('%d %s\r' % (count, text))
        else:
            lines.append('%d %s' % (count, text))
        if rng.random() < 0.02:
            lines.append(rng.choice(['', '   ', '# note', '  # indented note']))
        total += count

    emit(rng.randint(1, 30), '')
    emit(1, 'E')
    while total < frames:
        if presses and rng.random() < 0.12:
            press_event(rng, emit)
            continue
        r = rng.random()
        steer = rng.choice(STEER)
        if r < 0.30:                                  # steer with fire held
            emit(rng.randint(1, 80), steer + 'F')
        elif r < 0.45:                                # tapping fire
            for _ in range(rng.randint(2, 12)):
                emit(rng.randint(1, 3), steer + 'F')
                emit(rng.randint(1, 3), steer)
        elif r < 0.65:                                # steering only
            emit(rng.randint(1, 60), steer)
        elif r < 0.75:                                # Enter, sometimes held, often mid-game
            emit(rng.randint(1, 5), steer + 'E' + rng.choice(['', 'F']))
            emit(rng.randint(1, 20), steer)
        elif r < 0.80 and not stress:                 # long idle stretch
            emit(rng.randint(200, 1500), '')
        elif r < 0.90:                                # parked and firing
            emit(rng.randint(20, 200), 'F')
        else:                                         # hold still, no fire
            emit(rng.randint(5, 120), '')
    if rng.random() < 0.15:
        emit(1, 'X' + rng.choice(['', 'F', 'E']))
        emit(rng.randint(1, 10), '')
    return '\n'.join(lines) + '\n'


# Script-format and option cases: (name, script bytes, extra options, valid?).
# Valid ones must give the same trace on both sides; invalid ones must make
# both exit with status 2 before any frame.
SCRIPT_CASES = [
    ('leading zeros', b'0003 -\n0001 E\n00020 F\n', [], True),
    ('tabs and blanks', b'\t 3\t-  \n \t1 E\t\n  10\tRUF \n', [], True),
    ('CR line ends', b'2 -\r\n1 E\r\n30 LF\r\n', [], True),
    ('comments and blank lines', b'# start\n\n   \n\t\n  # note\n1 E\n#x\n5 F\n', [], True),
    ('no final line end', b'1 E\n40 DF', [], True),
    ('no final line end after CR', b'1 E\n40 DF\r', [], True),
    ('keys in any order', b'1 E\n20 FUDRL\n20 DUF\n', [], True),
    ('Enter and Escape together', b'3 -\n1 XE\n10 F\n', [], True),
    ('Escape mid-game, then more lines', b'1 E\n50 F\n1 X\n50 F\n', [], True),
    ('Escape held from the start', b'5 X\n5 E\n', [], True),
    ('Enter pressed twice', b'1 E\n1 -\n1 E\n30 F\n', [], True),
    ('huge count cut by --frames', b'1 E\n100000000 F\n', ['--frames', '700'], True),
    ('--frames past the script end', b'1 E\n20 L\n', ['--frames', '500'], True),
    ('empty script', b'', [], True),
    ('only comments', b'# nothing\n\n', [], True),
    ('line of exactly 4096 bytes', b'1 E\n1' + b' ' * 4094 + b'F\n', [], True),
    ('count zero', b'0 E\n', [], False),
    ('count too large', b'100000001 -\n', [], False),
    ('negative count', b'-1 E\n', [], False),
    ('plus sign', b'+1 E\n', [], False),
    ('missing keys', b'1\n', [], False),
    ('keys before count', b'E 1\n', [], False),
    ('repeated letter', b'1 EE\n', [], False),
    ('unknown letter', b'1 Q\n', [], False),
    ('lower-case letter', b'1 e\n', [], False),
    ('dash with letters', b'1 -F\n', [], False),
    ('text after keys', b'1 E F\n', [], False),
    ('form feed is no blank', b'1\x0cE\n', [], False),
    ('NUL byte', b'1 E\n2 \x00F\n', [], False),
    ('line longer than 4096 bytes', b'1 E\n1' + b' ' * 4095 + b'F\n', [], False),
    ('bad line after good ones', b'1 E\n100 F\n1 Z\n', [], False),
    # Press sections: the exact presses just before a line's first frame.
    ('Enter tapped within a frame', b'3 -\n1 - / E\n40 F\n', [], True),
    ('Enter held without a press', b'1 E / -\n30 F\n', [], True),
    ('fire let go and pressed again', b'1 E\n20 F\n5 F / F\n1 F / FF\n', [], True),
    ('Escape tapped mid-game', b'1 E\n30 LF\n1 LF / X\n10 F\n', [], True),
    # Enter pressed mid-game waits for the title frame and starts the next game.
    ('Enter pressed during play', b'1 E\n50 F\n1 F / EE\n3000 -\n', ['--lives', '1'], True),
    ('99 presses', b'1 - / ' + b'E' * 99 + b'\n20 F\n', [], True),
    ('press section with blanks and tabs', b'1\tE \t/\t E \r\n9 -\n', [], True),
    ('100 presses', b'1 - / ' + b'E' * 100 + b'\n', [], False),
    ('slash without presses', b'1 E /\n', [], False),
    ('no blank after slash', b'1 E /E\n', [], False),
    ('no blank before slash', b'1 E/ E\n', [], False),
    ('unknown press letter', b'1 E / Q\n', [], False),
    ('two slashes', b'1 E / E / E\n', [], False),
    # The stress options at their limits, and just past them.
    ('highest level, most lives', b'1 E\n400 F\n', ['--level', '1000000', '--lives', '1000000000'], True),
    ('level 98 from the first frame', b'1 E\n300 LF\n', ['--level', '98', '--lives', '1000000'], True),
    ('level 200', b'1 E\n600 RF\n', ['--level', '200', '--lives', '1000000'], True),
    ('one life', b'1 E\n2000 F\n', ['--lives', '1'], True),
    ('lives 0', b'1 E\n', ['--lives', '0'], False),
    ('lives past the limit', b'1 E\n', ['--lives', '1000000001'], False),
    ('level 0', b'1 E\n', ['--level', '0'], False),
    ('level past the limit', b'1 E\n', ['--level', '1000001'], False),
    ('frames 0', b'1 E\n', ['--frames', '0'], False),
    ('frames past the limit', b'1 E\n', ['--frames', '1000000001'], False),
]


def seed_list(text):
    out = []
    for part in text.split(','):
        if not part:
            continue
        if '-' in part:
            lo, hi = part.split('-')
            out.extend(range(int(lo), int(hi) + 1))
        else:
            out.append(int(part))
    return out
