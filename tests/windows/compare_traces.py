#!/usr/bin/env python3
"""Byte-for-byte agreement of the Windows simulator's traces with the Linux simulator's.

Runs both programs on every replay fixture and on generated scripts (ordinary games and stress
runs near the top levels, the same generator the model comparison uses) and reports the first
line where two traces part.  Exit status 0 when every trace agrees, 1 otherwise.

    compare_traces.py --linux build/windows/tests/windows/linux/sim/sixshot-sim \\
        --windows build/windows/tests/run-sixshot-sim --fixtures tests/sim/fixtures --work DIR
"""

import argparse
import glob
import os
import shlex
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'model'))
from compare import make_script, seed_list  # noqa: E402


def run(cmd):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return p.returncode, p.stdout


def first_difference(a, b):
    la, lb = a.split(b'\n'), b.split(b'\n')
    for n, (x, y) in enumerate(zip(la, lb), 1):
        if x != y:
            return 'line %d:\n  linux   %r\n  windows %r' % (n, x, y)
    return 'lengths: linux %d bytes, windows %d bytes' % (len(a), len(b))


def compare(args, label, script_path, extra):
    common = ['--script', script_path, '--trace'] + extra
    t0 = time.time()
    linux_status, linux = run([args.linux] + common)
    t1 = time.time()
    windows_status, windows = run([args.windows] + common)
    t2 = time.time()
    ok = linux_status == 0 and windows_status == 0 and linux == windows
    print('%-22s %-4s %6d lines  linux %.2fs windows %.2fs  %s' % (
        label, 'ok' if ok else 'DIFF', linux.count(b'\n'), t1 - t0, t2 - t1,
        ' '.join(shlex.quote(e) for e in extra)), flush=True)
    if linux_status != 0 or windows_status != 0:
        print('  exit statuses: linux %d, windows %d' % (linux_status, windows_status))
    elif linux != windows:
        print('  first difference at ' + first_difference(linux, windows))
        print('  script kept at %s' % script_path)
    return ok


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--linux', required=True, help='the Linux sixshot-sim')
    ap.add_argument('--windows', required=True, help='a command that runs the Windows sixshot-sim')
    ap.add_argument('--fixtures', required=True, help='folder of replay fixtures')
    ap.add_argument('--work', required=True, help='folder for the generated scripts')
    ap.add_argument('--seeds', default='1-4')
    ap.add_argument('--frames', type=int, default=3000)
    ap.add_argument('--stress-seeds', default='1-2')
    ap.add_argument('--stress-frames', type=int, default=600)
    ap.add_argument('--stress-levels', default='95-99')
    args = ap.parse_args()

    failures = 0
    t0 = time.time()
    for path in sorted(glob.glob(os.path.join(args.fixtures, '*.script'))):
        name = os.path.splitext(os.path.basename(path))[0]
        extra = []
        args_file = os.path.join(args.fixtures, name + '.args')
        if os.path.exists(args_file):
            with open(args_file) as f:
                extra = f.read().split()
        failures += not compare(args, 'fixture ' + name, path, extra)

    os.makedirs(args.work, exist_ok=True)

    def generated(label, script, extra):
        path = os.path.join(args.work, label + '.script')
        with open(path, 'w', newline='') as f:
            f.write(script)
        return compare(args, label, path, extra)

    for seed in seed_list(args.seeds):
        extra = ['--lives', '1'] if seed % 5 == 0 else []
        failures += not generated('seed%d' % seed, make_script(seed, args.frames), extra)
    levels = seed_list(args.stress_levels)
    for seed in seed_list(args.stress_seeds):
        level = levels[seed % len(levels)]
        failures += not generated('stress%d' % seed,
                                  make_script(seed, args.stress_frames, stress=True),
                                  ['--lives', '1000000', '--level', str(level)])
    print('%d differing run(s); %.1f s in all' % (failures, time.time() - t0))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
