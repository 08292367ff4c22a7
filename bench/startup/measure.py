#!/usr/bin/env python3
"""Runs programs in alternating rounds and prints each one's wall time and peak resident memory.

    measure.py ROUNDS WARMUP NAME=PROGRAM [ARG...] -- NAME=PROGRAM [ARG...] ...

Each round runs every program once, in an order that rotates from round to round, so that a
slow stretch of the machine falls on all of them alike. Prints one JSON object: per program the
list of (wall milliseconds, peak resident KiB, CPU milliseconds) triples, one per round.
"""
import json
import os
import sys
import time


def run_once(argv):
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ)
    _, status, usage = os.wait4(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed: exit status {os.waitstatus_to_exitcode(status)}")
    return elapsed, usage.ru_maxrss, (usage.ru_utime + usage.ru_stime) * 1000


def main():
    rounds, warmup = int(sys.argv[1]), int(sys.argv[2])
    commands = []
    for part in " ".join(sys.argv[3:]).split(" -- "):
        name, program = part.split()[0].split("=", 1)
        commands.append((name, [program] + part.split()[1:]))
    samples = {name: [] for name, _ in commands}
    for round_number in range(warmup + rounds):
        shift = round_number % len(commands)
        for name, argv in commands[shift:] + commands[:shift]:
            sample = run_once(argv)
            if round_number >= warmup:
                samples[name].append(sample)
    json.dump(samples, sys.stdout)


if __name__ == "__main__":
    main()
