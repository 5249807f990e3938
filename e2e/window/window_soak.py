#!/usr/bin/python3
"""The real program in its real window under Xvfb and openbox for a given time, driven by random
input: drags with every button and combination of buttons, drags that leave the window, space
presses, wheel notches, pointer moves, and the focus moving to another window and back, also in
the middle of a drag. Every 10 s it samples the program's resident memory, its CPU use and the
X server's, and the frame rate counted from outside (DAMAGE), into a CSV file, and at the end
draws them over time into a PNG chart.

It passes when, at the end, the program still runs and presents frames, closes through the
window manager with exit code 0, its resident memory after the first minute (after the first
half of runs shorter than two minutes) grows by no more than 1 MiB, and every sample's frame
rate is 60 +- 1. Prints the figures and one closing line "window soak: ok" or
"window soak: FAILED (...)".
    /usr/bin/python3 e2e/window/window_soak.py --program build/dev/app/pigmora --seconds 1800 --out build/soak
"""

import argparse
import collections
import csv
import os
import random
import statistics
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from e2e_case import PARKED_POINTER  # noqa: E402
from picture import WINDOW_SIZE  # noqa: E402
from process_stats import cpu_seconds, machine_cpu_ticks, resident_kib  # noqa: E402
from program_run import PACED_RATE, ProgramRun  # noqa: E402
from soak_plot import Panel, draw_chart  # noqa: E402
from xsession import LEFT, MIDDLE, RIGHT, WHEEL_BACKWARD, WHEEL_FORWARD, XSession, wait_until  # noqa: E402

SAMPLE_SECONDS = 10.0
SETTLING_SECONDS = 60.0  # memory may grow while the program settles; after that it must not
MEMORY_GROWTH_LIMIT_KIB = 1024
RATE_TOLERANCE = 1.0  # frames per second either side of the paced rate
CLOSE_TIMEOUT = 10.0
BUTTONS = (LEFT, MIDDLE, RIGHT)
# Every non-empty combination of the three buttons.
BUTTON_SETS = [tuple(b for i, b in enumerate(BUTTONS) if mask >> i & 1) for mask in range(1, 8)]
BUTTON_NAMES = {LEFT: "left", MIDDLE: "middle", RIGHT: "right"}
CSV_COLUMNS = ["seconds", "resident_kib", "cpu_percent", "server_cpu_percent", "frames_per_second",
               "machine_busy_percent", "load_average"]


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built pigmora program")
    parser.add_argument("--seconds", type=float, default=1800.0, help="how long to drive it (default 1800)")
    parser.add_argument("--out", required=True, help="folder for window-soak.csv and window-soak.png")
    parser.add_argument("--seed", type=int, help="seed of the random input (default: from the clock)")
    return parser.parse_args()


class Sampler:
    """Takes a sample whenever SAMPLE_SECONDS have passed: each a dict of CSV_COLUMNS, the rates
    over the time since the previous sample."""

    def __init__(self, run, session):
        self.run, self.session = run, session
        self.samples = []
        self.started = time.monotonic()
        self._previous = self._readings()
        self._due = self.started + SAMPLE_SECONDS

    def _readings(self):
        return (time.monotonic(), cpu_seconds(self.run.process.pid), cpu_seconds(self.session.server_pid()),
                self.run.full_frames(), machine_cpu_ticks())

    def poll(self):
        """Keeps the frame count current (the server's reports are read as they come) and takes
        the sample when one is due."""
        self.run.full_frames()
        if time.monotonic() < self._due:
            return
        now = self._readings()
        then = self._previous
        elapsed = now[0] - then[0]
        self.samples.append({
            "seconds": round(now[0] - self.started, 1),
            "resident_kib": resident_kib(self.run.process.pid),
            "cpu_percent": round(100 * (now[1] - then[1]) / elapsed, 2),
            "server_cpu_percent": round(100 * (now[2] - then[2]) / elapsed, 2),
            "frames_per_second": round((now[3] - then[3]) / elapsed, 2),
            # The machine's other work, which can delay frames: all processors, and runnable tasks.
            "machine_busy_percent": round(100 * (now[4][0] - then[4][0]) / max(now[4][1] - then[4][1], 1), 1),
            "load_average": round(os.getloadavg()[0], 2),
        })
        print("sample " + ", ".join(f"{k} {v}" for k, v in self.samples[-1].items()), flush=True)
        self._previous = now
        self._due += SAMPLE_SECONDS
        while self._due <= now[0]:  # a stalled driver skips samples rather than crowding them
            self._due += SAMPLE_SECONDS


class Driver:
    """Random input for the program's window, one gesture at a time, each step given the time of
    a frame or more; the sampler is polled between steps. The steps sleep rather than watch the
    frame count, so that the driver itself stays a light load beside the program."""

    def __init__(self, run, session, sampler, generator):
        self.run, self.session, self.sampler, self.random = run, session, sampler, generator
        self.held = []
        self.counts = collections.Counter()

    def step(self, action, frames=1):
        action()
        time.sleep(frames / PACED_RATE)
        self.sampler.poll()

    def inside(self):
        return self.random.randrange(WINDOW_SIZE), self.random.randrange(WINDOW_SIZE)

    def anywhere(self):
        """A point inside the window, or up to half a window beyond any edge."""
        margin = WINDOW_SIZE // 2
        return (self.random.randrange(-margin, WINDOW_SIZE + margin),
                self.random.randrange(-margin, WINDOW_SIZE + margin))

    def move(self, point):
        root = self.run.root_position(*point)
        self.step(lambda: self.session.move_pointer(*root))

    # Buttons are pressed only over the client area: over the frame or the desktop openbox would
    # move the window, open its menus or switch desktops.
    def drag(self):
        buttons = list(self.random.choice(BUTTON_SETS))
        self.counts["drags with " + "+".join(BUTTON_NAMES[b] for b in buttons)] += 1
        self.random.shuffle(buttons)
        self.move(self.inside())
        for button in buttons:
            self.step(lambda button=button: self.session.press(button))
            self.held.append(button)
        leaves = self.random.random() < 0.4
        self.counts["drags leaving the window" if leaves else "drags inside"] += 1
        for _ in range(self.random.randint(1, 8)):
            self.move(self.anywhere() if leaves else self.inside())
            if self.random.random() < 0.05:
                self.counts["focus changes during a drag"] += 1
                self.focus_away_and_back()
        self.random.shuffle(buttons)
        for button in buttons:
            self.step(lambda button=button: self.session.release(button))
            self.held.remove(button)

    def spaces(self):
        self.counts["space bursts"] += 1
        for _ in range(self.random.randint(1, 6)):
            self.step(lambda: self.session.tap_key("space"))

    def wheel(self):
        self.counts["wheel bursts"] += 1
        self.move(self.inside())
        for _ in range(self.random.randint(1, 10)):
            notch = self.random.choice((WHEEL_FORWARD, WHEEL_BACKWARD))
            self.step(lambda notch=notch: self.session.click(notch))

    def wander(self):
        self.counts["pointer wanders"] += 1
        for _ in range(self.random.randint(1, 10)):
            self.move(self.inside())

    def focus_away_and_back(self):
        self.counts["focus away and back"] += 1
        for wid in (self.session.helper_window, self.run.wid):
            self.session.activate(wid)
            if not wait_until(lambda wid=wid: self.session.input_focus().id == wid, 5.0):
                raise AssertionError(f"the focus did not move to window {wid:#x}")
            self.step(lambda: None, frames=3)

    def rest(self):
        self.counts["rests"] += 1
        deadline = time.monotonic() + self.random.uniform(0.2, 3.0)
        while time.monotonic() < deadline:
            self.step(lambda: None, frames=6)

    def gesture(self):
        action = self.random.choices(
            [self.drag, self.spaces, self.wheel, self.wander, self.focus_away_and_back, self.rest],
            weights=[40, 15, 10, 15, 5, 15])[0]
        action()

    def release_all(self):
        for button in list(self.held):
            self.session.release(button)
            self.held.remove(button)


def verdict(samples, seconds, running_at_end, exit_code):
    """The failures, as short phrases, and the figures to print."""
    failures = []
    figures = []
    if not running_at_end:
        failures.append("the program was no longer running and presenting frames at the end")
    if exit_code != 0:
        failures.append(f"closing gave exit code {exit_code}")
    if not samples:
        return failures + ["no samples"], figures
    settle = min(SETTLING_SECONDS, seconds / 2)
    settled = [s for s in samples if s["seconds"] >= settle - SAMPLE_SECONDS / 2]
    if settled:
        base = settled[0]["resident_kib"]
        growth = max(s["resident_kib"] for s in settled) - base
        figures.append(f"resident memory {base / 1024:.2f} MiB at {settled[0]['seconds']:.0f} s, "
                       f"at most {(base + growth) / 1024:.2f} MiB after (growth {growth} KiB)")
        if growth > MEMORY_GROWTH_LIMIT_KIB:
            failures.append(f"resident memory grew by {growth} KiB after {settle:.0f} s")
    rates = [s["frames_per_second"] for s in samples]
    figures.append(f"frame rate {min(rates):.2f} .. {max(rates):.2f} frames/s (median {statistics.median(rates):.2f})")
    off = [s for s in samples if abs(s["frames_per_second"] - PACED_RATE) > RATE_TOLERANCE]
    if off:
        failures.append(f"{len(off)} of {len(samples)} samples off {PACED_RATE} +- {RATE_TOLERANCE:g} frames/s "
                        f"(first at {off[0]['seconds']:.0f} s: {off[0]['frames_per_second']})")
    busy = [s["machine_busy_percent"] for s in samples]
    held = [s["machine_busy_percent"] for s in samples if s not in off]
    figures.append(f"machine busy {statistics.median(busy):.0f} % (median), " +
                   (f"{min(s['machine_busy_percent'] for s in off):.0f} .. "
                    f"{max(s['machine_busy_percent'] for s in off):.0f} % in the samples off the rate, "
                    f"{statistics.median(held) if held else 0:.0f} % (median) in the others" if off else
                    f"at most {max(busy):.0f} %"))
    cpu = [s["cpu_percent"] for s in samples]
    server = [s["server_cpu_percent"] for s in samples]
    figures.append(f"CPU use {statistics.median(cpu):.1f} % of one core (median; max {max(cpu):.1f} %), "
                   f"X server {statistics.median(server):.1f} %")
    return failures, figures


def write_outputs(out, samples, seconds, seed):
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "window-soak.csv"), "w", newline="", encoding="utf-8") as table:
        writer = csv.DictWriter(table, fieldnames=CSV_COLUMNS)
        writer.writeheader()
        writer.writerows(samples)
    minutes = [s["seconds"] / 60 for s in samples]

    def series(column):
        return list(zip(minutes, [s[column] for s in samples]))

    settled = [s for s in samples if s["seconds"] >= min(SETTLING_SECONDS, seconds / 2) - SAMPLE_SECONDS / 2]
    memory_limit = [("growth limit", (settled[0]["resident_kib"] + MEMORY_GROWTH_LIMIT_KIB) / 1024)] if settled else []
    panels = [
        Panel("resident memory (MiB)", [("pigmora", 0x1F6FB4, [(m, kib / 1024) for m, kib in series("resident_kib")])],
              memory_limit, floor=0.0, least_span=2.0),
        Panel("CPU (% of one core)", [("pigmora", 0xD2691E, series("cpu_percent")),
                                      ("X server", 0x7A7A7A, series("server_cpu_percent"))], floor=0.0),
        Panel("machine busy (% of all processors)", [("all work", 0x8B008B, series("machine_busy_percent"))],
              [("all busy", 100.0)], floor=0.0),
        Panel("frames/s", [("counted from outside", 0x2E8B57, series("frames_per_second"))],
              [("60 - 1", PACED_RATE - RATE_TOLERANCE), ("60 + 1", PACED_RATE + RATE_TOLERANCE)]),
    ]
    draw_chart(os.path.join(out, "window-soak.png"), f"pigmora window soak: {seconds / 60:.1f} min, seed {seed}",
               "minutes", max(seconds, 1.0) / 60, panels)


def soak(program, seconds, seed):
    """Runs the soak; returns (samples, running at the end, exit code, what went wrong while
    driving it or None)."""
    session = XSession().start()
    run = ProgramRun(session, program)
    problem = None
    try:
        session.move_pointer(*PARKED_POINTER)
        run.start()
        run.wait_for_focus()
        sampler = Sampler(run, session)
        driver = Driver(run, session, sampler, random.Random(seed))
        end = sampler.started + seconds
        try:
            while time.monotonic() < end and run.running():
                driver.gesture()
            while time.monotonic() < end + SAMPLE_SECONDS / 2 and run.running():
                sampler.poll()  # the last sample, at the end
                time.sleep(0.05)
            run.wait_frames(PACED_RATE)  # still presenting
        except AssertionError as failure:
            problem = str(failure)
        finally:
            driver.release_all()
        running = problem is None and run.running()
        if run.running():
            run.close_as_user()
            exit_code = run.wait_exit(CLOSE_TIMEOUT)
        else:
            exit_code = run.process.returncode
        if run.stderr_text():
            print(f"program stderr: {run.stderr_text()!r}")
        print("window soak figure: gestures " + ", ".join(f"{n} {k}" for k, n in sorted(driver.counts.items())))
        return sampler.samples, running, exit_code, problem
    finally:
        run.stop()
        session.close()


def main():
    arguments = parse_arguments()
    seed = arguments.seed if arguments.seed is not None else int(time.time())
    program = os.path.abspath(arguments.program)
    print(f"window soak: {arguments.seconds:.0f} s of random input, seed {seed}, program {program}", flush=True)
    try:
        samples, running, exit_code, problem = soak(program, arguments.seconds, seed)
    except (AssertionError, RuntimeError, OSError) as failure:
        print(f"window soak: FAILED ({failure})")
        return 1
    write_outputs(arguments.out, samples, arguments.seconds, seed)
    failures, figures = verdict(samples, arguments.seconds, running, exit_code)
    if problem is not None:
        failures.insert(0, problem)
    for figure in figures:
        print(f"window soak figure: {figure}")
    print(f"window soak: samples in {os.path.join(arguments.out, 'window-soak.csv')}, "
          f"chart in {os.path.join(arguments.out, 'window-soak.png')}")
    print("window soak: ok" if not failures else f"window soak: FAILED ({'; '.join(failures)})")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
