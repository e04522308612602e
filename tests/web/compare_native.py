#!/usr/bin/env python3
"""Runs the simulator built for the web (under node) and the native simulator
on the same scripts and checks that they agree byte for byte: the same trace on
standard output and the same exit status, and for a refused script or option
the same error line. The scripts are those of the model comparison: its table
of script-format and option cases, ordinary generated play and stress runs
near the top levels, where the lists are at their fullest.

    compare_native.py --web build/web/sim/sixshot-sim.js
                      --native build/release/sim/sixshot-sim --seeds 1-5
"""

import argparse
import os
import subprocess
import sys
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, 'tools', 'model'))
from compare import SCRIPT_CASES, make_script, seed_list  # noqa: E402


def run(sim, options):
    return subprocess.run([sim] + options, capture_output=True)


def first_line_difference(a, b):
    for n, (x, y) in enumerate(zip(a.splitlines(), b.splitlines()), 1):
        if x != y:
            return 'line %d: native %r, web %r' % (n, x.decode(errors='replace'),
                                                   y.decode(errors='replace'))
    return 'native %d lines, web %d lines' % (len(a.splitlines()), len(b.splitlines()))


def agree(args, label, data, options):
    """Runs both simulators on one script; prints and returns whether they agree."""
    path = os.path.join(args.work, label + '.script')
    with open(path, 'wb') as f:
        f.write(data)
    command = ['--script', path, '--trace'] + options
    t0 = time.time()
    native = run(args.native, command)
    t1 = time.time()
    web = run(args.web, command)
    t2 = time.time()
    problems = []
    if native.returncode != web.returncode:
        problems.append('exit status: native %d, web %d' % (native.returncode, web.returncode))
    if native.stdout != web.stdout:
        problems.append('trace differs at ' + first_line_difference(native.stdout, web.stdout))
    # A normal run's last line carries its own timing; an error line must match.
    if native.returncode != 0 and native.stderr != web.stderr:
        problems.append('error line: native %r, web %r' % (native.stderr, web.stderr))
    frames = len(native.stdout.splitlines())
    print('%-14s %-4s frames %6d  native %.2fs web %.2fs  %s' % (
        label, 'DIFF' if problems else 'ok', frames, t1 - t0, t2 - t1, ' '.join(options)),
        flush=True)
    for p in problems:
        print('  ' + p)
    if problems:
        print('  script kept at %s' % path)
    return not problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--web', required=True, help='sixshot-sim.js of the web build')
    ap.add_argument('--native', required=True, help='native sixshot-sim')
    ap.add_argument('--seeds', default='1-5', help='seeds of ordinary scripts, e.g. 1-10,15')
    ap.add_argument('--frames', type=int, default=3000, help='length of ordinary scripts')
    ap.add_argument('--stress-seeds', default='', help='seeds of stress runs (--lives 1000000)')
    ap.add_argument('--stress-frames', type=int, default=400)
    ap.add_argument('--stress-levels', default='95-99', help='levels the stress runs start at')
    ap.add_argument('--work', required=True, help='folder for the generated scripts')
    args = ap.parse_args()

    for what, path in (('web', args.web), ('native', args.native)):
        if not os.access(path, os.X_OK):
            print('compare_native.py: no %s simulator at %s%s' % (
                what, path, ' (build the release preset first)' if what == 'native' else ''),
                file=sys.stderr)
            return 2
    os.makedirs(args.work, exist_ok=True)
    t0 = time.time()
    runs = []
    for i, (name, data, options, _) in enumerate(SCRIPT_CASES):
        runs.append(('case%02d' % i, data, options))
    for seed in seed_list(args.seeds):
        runs.append(('seed%d' % seed, make_script(seed, args.frames).encode(),
                     ['--lives', '1'] if seed % 5 == 0 else []))
    levels = seed_list(args.stress_levels)
    for seed in seed_list(args.stress_seeds):
        runs.append(('stress%d' % seed, make_script(seed, args.stress_frames, stress=True).encode(),
                     ['--lives', '1000000', '--level', str(levels[seed % len(levels)])]))
    failures = sum(not agree(args, label, data, options) for label, data, options in runs)
    print('%d of %d run(s) differ; %.1f s in all' % (failures, len(runs), time.time() - t0))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
