#!/usr/bin/env python3
"""Runs two programs that print the game's state trace on the same replay scripts and
reports where their traces part: the simulator against the independent Python model, the
web build's simulator or the Windows build's against the native one. Each side is a
command line (split as a shell would; a Python script runs under the interpreter running
this); both get `--script FILE --trace` and the run's options. Exit status 0 when every
run agrees, 1 otherwise, 2 for a missing program.

    compare_traces.py --reference build/release/sim/sixshot-sim \\
        --candidate tests/model/sixshot_model.py --seeds 1-20 --frames 4000
    compare_traces.py --reference build/release/sim/sixshot-sim \\
        --candidate build/web/sim/sixshot-sim.js --press-seeds 1-24 --press-frames 12000

With --candidate-cache DIR, a Python candidate's runs (the model's) are kept in DIR, keyed by
everything that decides them (its modules' sources, the interpreter's version, its command,
the options and the script's bytes): the model gives the same trace for the same script
whichever build it is compared with, so a second build's comparison reads them back instead of
running the model again.

The runs, in this order: every fixture in --fixtures (with its .args), the table of
script-format and option cases (--script-cases), ordinary generated play (--seeds; every
fifth seed with a single life, so games end and restart), long games whose scripts also
carry press sections (--press-seeds), and stress runs near the top levels, where the lists
are at their fullest (--stress-seeds). Two runs agree when both exit with the same status
and print the same bytes; a refused script must be refused by both, before any frame.
"""

import argparse
import collections
import glob
import hashlib
import os
import shlex
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scripts import SCRIPT_CASES, make_script, seed_list  # noqa: E402

FIELDS = ('frame', 'playing', 'score', 'lives', 'ticks', 'shield', 'fire',
          'px', 'py', 'scroll', 'rng', 'nshots', 'nenemies', 'hshots',
          'henemies', 'explode', 'shoot', 'collect', 'images', 'texts')


def first_difference(a, b):
    """Where two traces part, as text naming the frame and the field, or None."""
    la, lb = a.split(b'\n'), b.split(b'\n')
    for x, y in zip(la, lb):
        if x != y:
            fa, fb = x.decode(errors='replace').split(' '), y.decode(errors='replace').split(' ')
            if len(fa) != len(fb):
                return 'frame %s, the lines: %r and %r' % (fa[0], x, y)
            for name, u, v in zip(FIELDS, fa, fb):
                if u != v:
                    return 'frame %s, field %s: %s and %s' % (fa[0], name, u, v)
            return 'frame %s: %r and %r' % (fa[0], x, y)
    if len(la) != len(lb):
        return 'run length: %d and %d frames' % (a.count(b'\n'), b.count(b'\n'))
    return None


def command_line(text):
    """A side's command as a list; a Python script runs under this same interpreter, which
    starts far quicker than a launcher found on the PATH would."""
    words = shlex.split(text)
    return [sys.executable] + words if words[0].endswith('.py') else words


class RunCache:
    """A Python program's runs kept in a folder (see --candidate-cache)."""

    def __init__(self, folder, command):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.base = hashlib.sha256(sys.version.encode())
        program = os.path.abspath(command[1])
        for path in sorted(glob.glob(os.path.join(os.path.dirname(program), '*.py'))):
            with open(path, 'rb') as f:
                self.base.update(os.path.basename(path).encode() + b'\0' + f.read() + b'\0')
        for word in [os.path.basename(program)] + command[2:]:
            self.base.update(word.encode() + b'\0')

    def path(self, options):
        """Where the run with these options is kept: the script is keyed by its bytes."""
        h = self.base.copy()
        for word in options:
            if os.path.isfile(word):
                with open(word, 'rb') as f:
                    word = 'file:' + hashlib.sha256(f.read()).hexdigest()
            h.update(word.encode() + b'\0')
        return os.path.join(self.folder, h.hexdigest())

    def read(self, options):
        base = self.path(options)
        try:
            with open(base + '.status') as f:
                status = int(f.read())
            with open(base + '.out', 'rb') as f:
                out = f.read()
            with open(base + '.err', 'rb') as f:
                err = f.read()
        except (OSError, ValueError):
            return None
        return subprocess.CompletedProcess([], status, out, err)

    def keep(self, options, p):
        base = self.path(options)
        # The status is written last, so that a run half kept is never read.
        for suffix, data in (('.out', p.stdout), ('.err', p.stderr),
                             ('.status', str(p.returncode).encode())):
            with open(base + suffix + '.tmp', 'wb') as f:
                f.write(data)
            os.replace(base + suffix + '.tmp', base + suffix)


class Comparison:
    def __init__(self, args):
        self.args = args
        self.reference = command_line(args.reference)
        self.candidate = command_line(args.candidate)
        self.cache = None
        if args.candidate_cache and self.candidate[0] == sys.executable:
            self.cache = RunCache(args.candidate_cache, self.candidate)
        self.stats = collections.Counter()
        self.failures = 0
        self.runs = 0
        self.frames = 0

    def run(self, command, options, cache=None):
        """The run's result and its time, or 'kept' for a run read from the cache."""
        t0 = time.time()
        p = cache.read(options) if cache else None
        if p is not None:
            return p, 'kept'
        p = subprocess.run(command + options, capture_output=True)
        if cache:
            cache.keep(options, p)
        return p, '%.2fs' % (time.time() - t0)

    def compare(self, label, path, options, expect_status=0):
        """Runs both sides on one script file; prints and counts the outcome."""
        options = ['--script', path, '--trace'] + options
        ref, ref_time = self.run(self.reference, options)
        cand, cand_time = self.run(self.candidate, options, self.cache)
        problems = []
        for name, p in ((self.args.names[0], ref), (self.args.names[1], cand)):
            if p.returncode != expect_status:
                problems.append('%s exit status %d, expected %d: %s' % (
                    name, p.returncode, expect_status,
                    p.stderr.decode(errors='replace').strip()[:300]))
            if expect_status != 0 and p.stdout:
                problems.append('%s printed a trace for a refused run' % name)
        if not problems and ref.stdout != cand.stdout:
            problems.append('traces part at ' + first_difference(ref.stdout, cand.stdout))
        if (not problems and expect_status != 0 and self.args.same_errors
                and ref.stderr != cand.stderr):
            problems.append('error lines: %r and %r' % (ref.stderr, cand.stderr))
        if self.args.stats and cand.returncode == 0:
            for line in cand.stderr.decode(errors='replace').splitlines():
                name, _, n = line.rpartition(': ')
                if n.isdigit():
                    self.stats[name] += int(n)
        frames = ref.stdout.count(b'\n')
        self.runs += 1
        self.frames += frames
        print('%-18s %-4s %7d frames  %s %s %s %s  %s' % (
            label, 'DIFF' if problems else 'ok', frames, self.args.names[0], ref_time,
            self.args.names[1], cand_time, ' '.join(options[3:])), flush=True)
        for p in problems:
            print('  ' + p)
        if problems:
            self.failures += 1
            print('  script kept at %s' % path)

    def generated(self, label, data, options, expect_status=0):
        path = os.path.join(self.args.work, label + '.script')
        with open(path, 'wb') as f:
            f.write(data)
        self.compare(label, path, options, expect_status)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--reference', required=True, help='command of the reference side')
    ap.add_argument('--candidate', required=True, help='command of the side checked against it')
    ap.add_argument('--names', default='reference,candidate',
                    help='what to call the two sides in the report, e.g. linux,windows')
    ap.add_argument('--work', required=True, help='folder for the generated scripts')
    ap.add_argument('--fixtures', help='folder of replay fixtures (*.script, *.args)')
    ap.add_argument('--script-cases', action='store_true',
                    help='the table of script-format and option cases')
    ap.add_argument('--seeds', default='', help='seeds of ordinary scripts, e.g. 1-10,15')
    ap.add_argument('--frames', type=int, default=3000, help='length of ordinary scripts')
    ap.add_argument('--press-seeds', default='', help='seeds of long games with press sections')
    ap.add_argument('--press-frames', type=int, default=12000)
    ap.add_argument('--stress-seeds', default='', help='seeds of stress runs (--lives 1000000)')
    ap.add_argument('--stress-frames', type=int, default=300)
    ap.add_argument('--stress-levels', default='95-99', help='levels the stress runs start at')
    ap.add_argument('--frames-cap', type=int, default=0, help='pass --frames N to both sides')
    ap.add_argument('--same-errors', action='store_true',
                    help='a refused run must print the same error line on both sides')
    ap.add_argument('--candidate-cache',
                    help="folder where a Python candidate's runs are kept and read back")
    ap.add_argument('--stats', action='store_true',
                    help="sum up the candidate's counts of rare events (the model's --stats)")
    args = ap.parse_args()
    args.names = args.names.split(',')

    for name, command in zip(args.names, (args.reference, args.candidate)):
        program = shlex.split(command)[0]
        found = os.path.isfile(program) if program.endswith('.py') else (
            os.access(program, os.X_OK) or shutil.which(program))
        if not found:
            print('compare_traces.py: no %s program at %s' % (name, program), file=sys.stderr)
            return 2
    os.makedirs(args.work, exist_ok=True)
    cap = ['--frames', str(args.frames_cap)] if args.frames_cap else []
    c = Comparison(args)
    t0 = time.time()
    if args.fixtures:
        for path in sorted(glob.glob(os.path.join(args.fixtures, '*.script'))):
            name = os.path.splitext(os.path.basename(path))[0]
            options = []
            if os.path.exists(os.path.join(args.fixtures, name + '.args')):
                with open(os.path.join(args.fixtures, name + '.args')) as f:
                    options = f.read().split()
            c.compare('fixture ' + name, path, options)
    if args.script_cases:
        for i, (name, data, options, valid) in enumerate(SCRIPT_CASES):
            c.generated('case%02d' % i, data, options, 0 if valid else 2)
    for seed in seed_list(args.seeds):
        # Now and then a short game, to go through game over and restarts often.
        c.generated('seed%d' % seed, make_script(seed, args.frames).encode(),
                    (['--lives', '1'] if seed % 5 == 0 else []) + cap)
    for seed in seed_list(args.press_seeds):
        c.generated('presses%d' % seed,
                    make_script(seed, args.press_frames, presses=True).encode(),
                    (['--lives', '1'] if seed % 5 == 0 else []) + cap)
    levels = seed_list(args.stress_levels)
    for seed in seed_list(args.stress_seeds):
        c.generated('stress%d' % seed, make_script(seed, args.stress_frames, stress=True).encode(),
                    ['--lives', '1000000', '--level', str(levels[seed % len(levels)])] + cap)
    for name, n in sorted(c.stats.items()):
        print('  %-36s %d' % (name, n))
    print('%d of %d run(s) differ; %d frames compared; %.1f s in all' % (
        c.failures, c.runs, c.frames, time.time() - t0))
    return 1 if c.failures else 0


if __name__ == '__main__':
    sys.exit(main())
