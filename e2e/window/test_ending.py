"""How the program ends: closed as a user closes it, or started where there is no display."""

import os
import subprocess
import tempfile
import time
import unittest

from e2e_case import ProgramTestCase, program_path
from color_model import LEFT


class ClosingTest(ProgramTestCase):

    def assertEndsWithinASecond(self, run):
        started = time.monotonic()
        run.close_as_user()
        code = run.wait_exit(timeout=5.0)
        elapsed = time.monotonic() - started
        self.assertEqual(0, code, f"exit code; stderr: {run.stderr_text()!r}")
        self.assertLess(elapsed, 1.0, "took too long to end")
        self.assertEqual("", run.stderr_text())

    def test_closing_the_window_ends_with_code_0(self):
        self.assertEndsWithinASecond(self.start_program())

    def test_closing_during_a_drag_ends_with_code_0(self):
        run = self.start_program()
        run.move_to(256, 256)
        run.press(LEFT)
        run.move_to(256, 200)
        self.assertEndsWithinASecond(run)
        self.session.release(LEFT)


class NoDisplayTest(unittest.TestCase):
    """Started with no display to open a window on: one clear line, exit code 1, no hang."""

    def test_reports_one_line_and_exits_1(self):
        program = program_path()
        base = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")}
        with tempfile.TemporaryDirectory() as runtime_dir:
            login_session = {"XDG_RUNTIME_DIR": runtime_dir}  # as a desktop login provides
            cases = {
                "no display, no runtime folder": {},
                "no display, in a login session": login_session,
                "a display that does not answer": dict(login_session, DISPLAY=":9999"),
            }
            for name, extra in cases.items():
                with self.subTest(name):
                    result = subprocess.run([program], env=dict(base, **extra), capture_output=True, text=True,
                                            timeout=20)
                    lines = result.stderr.splitlines()
                    self.assertEqual(1, result.returncode, result.stderr)
                    self.assertEqual(1, len(lines), f"stderr: {result.stderr!r}")
                    self.assertTrue(lines[0].startswith("pigmora: "), lines[0])
                    self.assertIn("display", lines[0].lower())
                    self.assertEqual("", result.stdout)


if __name__ == "__main__":
    unittest.main()
