"""The base of every end-to-end test: one private X session per test class, a fresh program per
test, and the checks that compare what the window shows with the colour model."""

import os
import unittest

from picture import untouched_range
from program_run import ProgramRun
from xsession import XSession

PROGRAM_VARIABLE = "PIGMORA_E2E_PROGRAM"
OUTPUT_VARIABLE = "PIGMORA_E2E_OUT"
FIGURES_FILE = "figures.txt"

# Where the pointer waits between programs: on the root window, clear of the program's window.
PARKED_POINTER = (8, 740)
# Space presses that put blobs on the grid; about half of the blobs added leave again in their
# first step.
BLOBS_ADDED = 12


def program_path():
    path = os.environ.get(PROGRAM_VARIABLE, "")
    if not os.access(path, os.X_OK):
        raise RuntimeError(f"set {PROGRAM_VARIABLE} to the built program (got {path!r})")
    return path


def output_path(name):
    """A file in the run's output folder (screenshots, figures)."""
    folder = os.environ.get(OUTPUT_VARIABLE) or os.path.join(os.getcwd(), "e2e-out")
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name)


def play(target, steps):
    """Runs input steps such as ("move_to", x, y) or ("press", button) on a ProgramRun or on
    the colour model. The program goes first and the model afterwards, so the model's
    arithmetic never delays the program's frames while blobs drift in."""
    for name, *arguments in steps:
        getattr(target, name)(*arguments)


def record_figure(text):
    """A measured figure (not a pass/fail limit) for the runner to print at the end."""
    with open(output_path(FIGURES_FILE), "a", encoding="utf-8") as figures:
        figures.write(text + "\n")


class ProgramTestCase(unittest.TestCase):
    session = None

    @classmethod
    def setUpClass(cls):
        cls.program = program_path()
        cls.session = XSession().start()

    @classmethod
    def tearDownClass(cls):
        if cls.session is not None:
            cls.session.close()
            cls.session = None

    def start_program(self, focused=True):
        """A fresh run of the program, stopped when the test ends."""
        self.session.move_pointer(*PARKED_POINTER)
        run = ProgramRun(self.session, self.program)
        self.addCleanup(run.stop)
        run.start()
        if focused:
            run.wait_for_focus()
        return run

    def assertShowsModel(self, picture, model, must_cover=()):
        """Every cell no blob can have reached shows exactly the model's colour. `must_cover`
        lists cells that must be among them, or the check would prove too little."""
        cells = picture.untouched_cells()
        untouched = untouched_range(picture.frames_bound)
        for cell in must_cover:
            self.assertTrue(cell[0] in untouched and cell[1] in untouched,
                            f"cell {cell} is within blob reach after {picture.frames_bound} frames")
        wrong = [(x, y, picture.cell(x, y), model.pixel(x, y)) for x, y in cells
                 if picture.cell(x, y) != model.pixel(x, y)]
        self.assertEqual(0, len(wrong), "cells (x, y, shown, expected): " +
                         ", ".join(f"({x}, {y}, {s:06X}, {e:06X})" for x, y, s, e in wrong[:8]) +
                         f" ... {len(wrong)} of {len(cells)} wrong")
        self.assertEqual([], picture.non_uniform_blocks()[:8], "cells not drawn as uniform 4 x 4 blocks")
