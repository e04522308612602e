#!/usr/bin/env python3
"""Press-to-present figures from the two logs of one run of latency_bench.sh.

PRESSES holds "press NS KEY" for each arrow press sent (press_keys.c); EVENTS
holds the program's own "key NS SCANCODE" for each key press it took from SDL's
queue and "swap NS" for each swap's return (tools/soak/frame_counter.c), on the
same monotonic clock.

A press is read by the frame that took its key-down from the queue: the game
asks the keyboard at the start of each frame's logic (and SDL takes every
pending event then), so that frame is the first whose picture can show it. Its
latency runs from the press to the return of the first swap after that.
Percentiles are by nearest rank.
  latency_report.py PRESSES EVENTS
"""
import math
import statistics
import sys

# SDL's scancodes of the arrows the presses use.
SCANCODES = {80: "left", 79: "right"}


def nearest_rank(ordered, fraction):
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]


def spread(values):
    ordered = sorted(values)
    return (f"median {statistics.median(ordered):.1f}, mean {statistics.fmean(ordered):.1f}, "
            f"p90 {nearest_rank(ordered, 0.9):.1f}, max {ordered[-1]:.1f} ms")


def main(presses_path, events_path):
    presses = []
    with open(presses_path) as presses_file:
        for line in presses_file:
            _, ns, key = line.split()
            presses.append((int(ns), key))
    key_downs = []
    swaps = []
    with open(events_path) as events_file:
        for line in events_file:
            fields = line.split()
            if fields[0] == "swap":
                swaps.append(int(fields[1]))
            elif fields[0] == "key" and int(fields[2]) in SCANCODES:
                key_downs.append((int(fields[1]), SCANCODES[int(fields[2])]))
    if not presses or not swaps:
        sys.exit("latency_report: no presses or no swaps logged")

    totals, waits, shows = [], [], []
    unread = 0
    downs = iter(key_downs)
    down = next(downs, None)
    swap_at = 0
    for sent, key in presses:
        # The presses alternate keys and each is let go before the next, so the
        # key-downs come in the same order.
        while down is not None and (down[0] < sent or down[1] != key):
            down = next(downs, None)
        if down is None:
            unread += 1
            continue
        while swap_at < len(swaps) and swaps[swap_at] < down[0]:
            swap_at += 1
        if swap_at == len(swaps):
            unread += 1
            continue
        totals.append((swaps[swap_at] - sent) / 1e6)
        waits.append((down[0] - sent) / 1e6)
        shows.append((swaps[swap_at] - down[0]) / 1e6)
        down = next(downs, None)
    if not totals:
        sys.exit("latency_report: no press was read")

    print(f"presses: {len(presses)} sent, {len(totals)} read and shown"
          + (f", {unread} never read" if unread else ""))
    print(f"press to present: {spread(totals)}")
    print(f"  press to read:  {spread(waits)}")
    print(f"  read to present: {spread(shows)}")

    first, last = presses[0][0], presses[-1][0]
    during = [t for t in swaps if first <= t <= last]
    if len(during) > 1:
        seconds = (during[-1] - during[0]) / 1e9
        intervals = sorted((b - a) / 1e6 for a, b in zip(during, during[1:]))
        print(f"presents over the same time: {len(during)} in {seconds:.3f} s, "
              f"{(len(during) - 1) / seconds:.2f} a second")
        print(f"intervals: min {intervals[0]:.1f}, median {statistics.median(intervals):.1f}, "
              f"p99 {nearest_rank(intervals, 0.99):.1f}, max {intervals[-1]:.1f} ms, "
              f"{sum(1 for i in intervals if i > 25.0)} over 25 ms")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: latency_report.py PRESSES EVENTS")
    main(sys.argv[1], sys.argv[2])
