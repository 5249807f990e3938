"""The program left running: paced to at most 60 frames a second, each run drawing its own
blobs, with its start-up time, CPU use (and the X server's) and resident memory measured for
people to read, and a screenshot with painting and blobs."""

import hashlib
import time
import unittest

from color_model import LEFT, MIDDLE, RIGHT
from e2e_case import BLOBS_ADDED, ProgramTestCase, output_path, play, record_figure
from picture import GRID_SIZE, WINDOW_SIZE
from process_stats import cpu_seconds, resident_kib

MEASURED_SECONDS = 10.0
PACED_RATE = 60  # frames per second
# A visible blob appears about once in 256 frames: one in a thousand runs shows none in 30 s.
DIFFERENT_RUNS_TIMEOUT = 30.0
BLOB_PICTURES = 20


class RunningTest(ProgramTestCase):

    def test_paced_to_at_most_60_frames_a_second(self):
        run = self.start_program()
        record_figure(f"start to first frame: {1000 * (run.first_frame_at - run.spawned_at):.0f} ms "
                      "(spawn to the first drawing of the window)")
        for _ in range(BLOBS_ADDED):
            run.step(lambda: self.session.tap_key("space"))
        run.move_to(256, 256)  # the blobs turn towards the pointer and cross the grid
        server = self.session.server_pid()
        frames_before, started = run.full_frames(), time.monotonic()
        cpu_before, server_before = run.cpu_seconds(), cpu_seconds(server)
        time.sleep(MEASURED_SECONDS)
        frames_after, ended = run.full_frames(), time.monotonic()
        cpu_after, server_after = run.cpu_seconds(), cpu_seconds(server)

        elapsed = ended - started
        frames = frames_after - frames_before
        record_figure(f"CPU use while running with blobs: {100 * (cpu_after - cpu_before) / elapsed:.1f} % of one "
                      f"core over {elapsed:.1f} s, at {frames / elapsed:.1f} frames/s; the X server "
                      f"{100 * (server_after - server_before) / elapsed:.1f} %")
        self.assertTrue(run.running(), run.stderr_text())
        record_figure(f"resident memory while running: {resident_kib(run.process.pid) / 1024:.1f} MiB")
        self.assertGreater(frames, 0)
        # Three frames take at least 50 ms on the millisecond clock; one frame of slack at
        # each end of the window of measurement.
        self.assertLessEqual(frames, PACED_RATE * elapsed + 2)

    def blob_pictures(self, min_frames=0, min_pictures=1):
        """Runs the program untouched (the pointer stays outside) and reads it after every frame:
        the pictures that show a blob, by frame. Reads until at least `min_pictures` pictures
        show one and `min_frames` frames have passed, or DIFFERENT_RUNS_TIMEOUT has."""
        run = self.start_program(focused=False)
        plain = None
        pictures = {}
        deadline = time.monotonic() + DIFFERENT_RUNS_TIMEOUT
        while time.monotonic() < deadline and (len(pictures) < min_pictures or run.frames() < min_frames):
            run.wait_frames(1)
            frames, data = run.grab_raw()
            if plain is None:
                centre = 4 * (WINDOW_SIZE * WINDOW_SIZE // 2 + WINDOW_SIZE // 2)
                plain = data[centre:centre + 4] * (WINDOW_SIZE * WINDOW_SIZE)
            if data != plain:
                pictures[frames] = hashlib.sha256(data).hexdigest()
        run.stop()
        return pictures

    def test_each_run_draws_differently(self):
        # Untouched, a run's pictures depend only on its random draws: two runs seeded alike
        # would show the very same picture at some frame both were read at.
        first = self.blob_pictures(min_pictures=BLOB_PICTURES)
        self.assertTrue(first, f"no blob showed within {DIFFERENT_RUNS_TIMEOUT} s")
        second = self.blob_pictures(min_frames=max(first) + 10)
        shared = set(first.values()) & set(second.values())
        self.assertEqual(0, len(shared), "pictures with blobs were the same in two runs")

    def test_screenshot_with_painting_and_blobs(self):
        run = self.start_program()
        for _ in range(BLOBS_ADDED):
            run.step(lambda: self.session.tap_key("space"))
        play(run, [
            ("drag", RIGHT, (200, 300), [(230, 300)]),  # hue rings around the origin
            ("drag", LEFT, (200, 300), [(200, 296)]),
            ("drag", MIDDLE, (200, 300), [(200, 294)]),
            ("move_to", 256, 256),
        ])
        run.wait_frames(5 * PACED_RATE)  # time for the blobs to drift in
        picture = run.grab()
        picture.save_png(output_path("showcase.png"))
        self.assertTrue(run.running(), run.stderr_text())
        colors = {picture.cell(x, y) for x in range(GRID_SIZE) for y in range(GRID_SIZE)}
        self.assertGreater(len(colors), 100, "the painting left too few colours")


if __name__ == "__main__":
    unittest.main()
