#!/usr/bin/env python3
"""Prints measure.py's samples as medians with their spread, and the ratios against the targets.

    report.py PLATFORM ROUNDS SAMPLES.json

A ratio is taken round by round (the program against the floor run in the same round) and
given as the median of those ratios with their interquartile range. CPU time (user and system,
all threads) is shown beside the wall-clock time the targets are about: on a busy machine it
tells the program's own work from waiting for a processor.
"""
import json
import statistics
import sys

# what, program, floor, time target, memory target (None: shown, no target)
TARGETS = (
    ("to first paint", "quorvane", "stock", 1.1, 1.1),
    ("whole process", "quorvane-whole", "empty-whole", 1.3, 1.2),
)
# Offscreen connects to no display, so an empty window's whole process is little more than
# loading Qt, and the window's units alone outweigh the margin above; there the whole process
# is held to the same units as stock widgets instead, in time, and to the empty window in memory.
OFFSCREEN_TARGETS = (
    ("to first paint", "quorvane", "stock", 1.1, 1.1),
    ("whole process", "quorvane-whole", "stock-whole", 1.1, None),
    ("whole process", "quorvane-whole", "empty-whole", None, 1.2),
)
REFERENCES = (  # what, program, floor: shown, no target
    ("to first paint", "quorvane", "chinese"),
)


def quartiles(values):
    q1, q2, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return q1, q2, q3


def spread(values, digits):
    q1, q2, q3 = quartiles(values)
    return f"{q2:.{digits}f} [{q1:.{digits}f}–{q3:.{digits}f}]"


def main():
    platform, rounds, path = sys.argv[1], sys.argv[2], sys.argv[3]
    samples = json.load(open(path))
    print(f"platform {platform}: {rounds} alternating rounds; median [interquartile range]")
    print(f"{'program':16}{'time (ms)':>24}{'peak RSS (MiB)':>26}{'CPU time (ms)':>24}")
    for name, runs in samples.items():
        print(f"{name:16}{spread([run[0] for run in runs], 1):>24}{spread([run[1] / 1024 for run in runs], 1):>26}"
              f"{spread([run[2] for run in runs], 1):>24}")
    missed = False
    for what, program, floor, time_target, memory_target in (OFFSCREEN_TARGETS if platform == "offscreen"
                                                              else TARGETS):
        pairs = list(zip(samples[program], samples[floor]))
        for quantity, index, target in (("time", 0, time_target), ("peak RSS", 1, memory_target)):
            ratios = [p[index] / f[index] for p, f in pairs]
            median = quartiles(ratios)[1]
            if target is None:
                print(f"{what}, {quantity}: {program} / {floor} = {spread(ratios, 3)}  (for reference)")
                continue
            verdict = "met" if median <= target else "MISSED"
            missed |= median > target
            print(f"{what}, {quantity}: {program} / {floor} = {spread(ratios, 3)}  (target ≤ {target}: {verdict})")
        cpu = [p[2] / f[2] for p, f in pairs]
        print(f"{what}, CPU time: {program} / {floor} = {spread(cpu, 3)}  (for reference)")
    for what, program, floor in REFERENCES:
        pairs = list(zip(samples[program], samples[floor]))
        for quantity, index in (("time", 0), ("peak RSS", 1), ("CPU time", 2)):
            ratios = [p[index] / f[index] for p, f in pairs]
            print(f"{what}, {quantity}: {program} / {floor} = {spread(ratios, 3)}  (for reference)")
    print()
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
