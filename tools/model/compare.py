#!/usr/bin/env python3
"""Diff sixshot-sim's state trace against the independent Python model.

Generates replay scripts from fixed seeds (steering, fire held and tapped,
Enter presses, long idle stretches, now and then an Escape), runs both the
simulator and the model on each, and reports the first frame and field where
their traces part.  Exit status 0 when every trace agrees, 1 otherwise.

    compare.py --sim build/model/sim/sixshot-sim --seeds 1-20 --frames 4000
    compare.py --sim ... --stress-seeds 1-3 --stress-frames 600
"""

import argparse
import collections
import os
import random
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = os.path.join(HERE, 'sixshot_model.py')
REPO = os.path.dirname(os.path.dirname(HERE))
DEFAULT_SIM = os.path.join(REPO, 'build', 'model', 'sim', 'sixshot-sim')

FIELDS = ('frame', 'playing', 'score', 'lives', 'ticks', 'shield', 'fire',
          'px', 'py', 'scroll', 'rng', 'nshots', 'nenemies', 'hshots',
          'henemies', 'explode', 'shoot', 'collect', 'images', 'texts')

STEER = ['L', 'R', 'U', 'D', 'LU', 'LD', 'RU', 'RD', 'LR', 'UD', 'LRUD', '']


def keys_text(keys):
    return ''.join(sorted(set(keys), key='LRUDFEX'.index)) or '-'


def make_script(seed, frames, stress=False):
    """A replay script of about `frames` frames, as text, from one seed.

    tests/model pins seeds that reach rare situations; any change to what
    this function draws gives those seeds other scripts, so look for new
    ones (`--stats` shows what a run reached) when changing it."""
    rng = random.Random(seed)
    lines = ['# generated, seed %d%s' % (seed, ' (stress)' if stress else '')]
    total = 0

    def emit(count, keys):
        nonlocal total
        count = min(count, frames - total) if total < frames else count
        text = keys_text(keys)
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


STATS = collections.Counter()


def run_trace(cmd, stats=None):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        raise RuntimeError('%s failed with %d: %s' % (' '.join(cmd), p.returncode,
                                                       p.stderr.decode(errors='replace')))
    if stats is not None:
        for line in p.stderr.decode().splitlines():
            name, _, n = line.rpartition(': ')
            stats[name] += int(n)
    return p.stdout.decode().splitlines()


def first_difference(sim_lines, model_lines):
    """(frame, field, sim value, model value) of the first disagreement, or None."""
    for a, b in zip(sim_lines, model_lines):
        if a != b:
            fa, fb = a.split(' '), b.split(' ')
            if len(fa) != len(fb):
                return fa[0], 'field count', a, b
            for name, x, y in zip(FIELDS, fa, fb):
                if x != y:
                    return fa[0], name, x, y
    if len(sim_lines) != len(model_lines):
        n = min(len(sim_lines), len(model_lines))
        return str(n + 1), 'run length', str(len(sim_lines)), str(len(model_lines))
    return None


def compare_one(args, label, script, extra):
    os.makedirs(args.work, exist_ok=True)
    path = os.path.join(args.work, label + '.script')
    with open(path, 'w', newline='') as f:
        f.write(script)
    common = ['--script', path] + extra
    if args.frames_cap:
        common += ['--frames', str(args.frames_cap)]
    t0 = time.time()
    sim = run_trace([args.sim] + common + ['--trace'])
    t1 = time.time()
    model_cmd = [sys.executable, args.model] + common + (['--literal'] if args.literal else [])
    if args.stats:
        model_cmd.append('--stats')
    model = run_trace(model_cmd, STATS if args.stats else None)
    t2 = time.time()
    diff = first_difference(sim, model)
    status = 'ok' if diff is None else 'DIFF'
    print('%-16s %-5s frames %6d  sim %.2fs model %.2fs  %s' % (
        label, status, len(sim), t1 - t0, t2 - t1, ' '.join(extra)), flush=True)
    if diff is not None:
        frame, field, x, y = diff
        print('  first difference at frame %s, field %s: sim %s, model %s' % (frame, field, x, y))
        print('  script kept at %s' % path)
        return False
    return True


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


def check_script_cases(args):
    os.makedirs(args.work, exist_ok=True)
    failures = 0
    for i, (name, data, extra, valid) in enumerate(SCRIPT_CASES):
        path = os.path.join(args.work, 'case%02d.script' % i)
        with open(path, 'wb') as f:
            f.write(data)
        common = ['--script', path] + extra
        sim = subprocess.run([args.sim] + common + ['--trace'], capture_output=True)
        model = subprocess.run([sys.executable, args.model] + common, capture_output=True)
        want = 0 if valid else 2
        problems = []
        if sim.returncode != want:
            problems.append('sim exit %d, expected %d' % (sim.returncode, want))
        if model.returncode != want:
            problems.append('model exit %d, expected %d' % (model.returncode, want))
        if not valid and sim.stdout:
            problems.append('sim printed a trace for a bad script')
        if valid and not problems:
            diff = first_difference(sim.stdout.decode().splitlines(),
                                    model.stdout.decode().splitlines())
            if diff is not None:
                problems.append('first difference at frame %s, field %s: sim %s, model %s' % diff)
        if problems:
            failures += 1
            print('script case "%s" (%s): %s' % (name, path, '; '.join(problems)))
    print('%d script and option case(s), %d failing' % (len(SCRIPT_CASES), failures), flush=True)
    return failures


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


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--sim', default=DEFAULT_SIM, help='path of sixshot-sim')
    ap.add_argument('--model', default=MODEL, help='path of the Python model')
    ap.add_argument('--seeds', default='1-4', help='seeds of ordinary scripts, e.g. 1-10,15')
    ap.add_argument('--frames', type=int, default=3000, help='length of ordinary scripts')
    ap.add_argument('--stress-seeds', default='', help='seeds of stress runs (--lives 1000000)')
    ap.add_argument('--stress-frames', type=int, default=300)
    ap.add_argument('--stress-levels', default='95-99', help='levels the stress runs start at')
    ap.add_argument('--frames-cap', type=int, default=0, help='pass --frames N to both sides')
    ap.add_argument('--script-cases', action='store_true',
                    help='also check the table of script-format and option cases')
    ap.add_argument('--literal', action='store_true', help='run the model without its collision shortcut')
    ap.add_argument('--stats', action='store_true', help="sum up the model's counts of rare events")
    ap.add_argument('--work', default=os.path.join(REPO, 'build', 'model-compare'),
                    help='folder for the generated scripts')
    args = ap.parse_args()

    if not os.path.exists(args.sim):
        print('compare.py: no simulator at %s' % args.sim, file=sys.stderr)
        return 2
    failures = 0
    t0 = time.time()
    if args.script_cases:
        failures += check_script_cases(args)
    for seed in seed_list(args.seeds):
        script = make_script(seed, args.frames)
        extra = []
        # Now and then a short game, to go through game over and restarts often.
        if seed % 5 == 0:
            extra = ['--lives', '1']
        if not compare_one(args, 'seed%d' % seed, script, extra):
            failures += 1
    levels = seed_list(args.stress_levels)
    for seed in seed_list(args.stress_seeds):
        script = make_script(seed, args.stress_frames, stress=True)
        level = levels[seed % len(levels)]
        if not compare_one(args, 'stress%d' % seed, script,
                           ['--lives', '1000000', '--level', str(level)]):
            failures += 1
    for name, n in sorted(STATS.items()):
        print('  %-36s %d' % (name, n))
    print('%d failing run(s); %.1f s in all' % (failures, time.time() - t0))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
