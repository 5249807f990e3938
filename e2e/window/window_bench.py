#!/usr/bin/python3
"""Measures the running program in its real window under Xvfb, beside other builds of it in the
same X session and in alternating rounds, so that a busy machine weighs on every build alike.

For each run: spawn to first frame (and the CPU time the program used by then), then, with
blobs added by space presses and the pointer on the grid, the program's and the X server's CPU
use over the measured seconds, the frame rate counted from outside, and the program's resident
memory. Prints each run and the medians; --mappings also prints where each build's memory is.
    /usr/bin/python3 e2e/window/window_bench.py build/orig/pigmora build/dev/app/pigmora --rounds 5
"""

import argparse
import os
import statistics
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from e2e_case import BLOBS_ADDED, PARKED_POINTER  # noqa: E402
from process_stats import cpu_seconds, resident_by_mapping, resident_kib  # noqa: E402
from program_run import ProgramRun  # noqa: E402
from xsession import XSession  # noqa: E402


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("programs", nargs="+", help="builds of pigmora to compare")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=10.0, help="measured time per run")
    parser.add_argument("--mappings", action="store_true", help="print where each build's memory is")
    return parser.parse_args()


def measure(session, program, seconds, mappings):
    session.move_pointer(*PARKED_POINTER)
    run = ProgramRun(session, program)
    try:
        run.start()
        start_ms = 1000 * (run.first_frame_at - run.spawned_at)
        start_cpu_ms = 1000 * run.cpu_seconds()  # by the first frame, give or take its frame time
        run.wait_for_focus()
        for _ in range(BLOBS_ADDED):
            run.step(lambda: session.tap_key("space"))
        run.move_to(256, 256)
        run.wait_frames(60)
        server = session.server_pid()
        frames0, cpu0, server0, t0 = run.full_frames(), run.cpu_seconds(), cpu_seconds(server), time.monotonic()
        time.sleep(seconds)
        frames1, cpu1, server1, t1 = run.full_frames(), run.cpu_seconds(), cpu_seconds(server), time.monotonic()
        elapsed = t1 - t0
        figures = {
            "start ms": start_ms,
            "start cpu ms": start_cpu_ms,
            "cpu %": 100 * (cpu1 - cpu0) / elapsed,
            "Xvfb cpu %": 100 * (server1 - server0) / elapsed,
            "frames/s": (frames1 - frames0) / elapsed,
            "rss MiB": resident_kib(run.process.pid) / 1024,
        }
        if mappings:
            for kib, name in resident_by_mapping(run.process.pid):
                print(f"  {kib:8d} KiB  {name}")
        return figures
    finally:
        run.stop()


def main():
    arguments = parse_arguments()
    programs = [os.path.abspath(p) for p in arguments.programs]
    results = {p: [] for p in programs}
    session = XSession().start()
    try:
        for round_number in range(arguments.rounds):
            for program in programs:
                figures = measure(session, program, arguments.seconds, arguments.mappings and round_number == 0)
                results[program].append(figures)
                print(f"round {round_number + 1} {program}: " +
                      ", ".join(f"{k} {v:.1f}" for k, v in figures.items()), flush=True)
    finally:
        session.close()
    for program, runs in results.items():
        print(f"median of {len(runs)} {program}: " +
              ", ".join(f"{k} {statistics.median(r[k] for r in runs):.1f}" for k in runs[0]))


if __name__ == "__main__":
    main()
