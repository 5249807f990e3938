"""The space bar and the wheel: neither ends the program or paints, and painting still works
after them."""

import unittest

import color_model
from color_model import LEFT
from e2e_case import ProgramTestCase, play
from xsession import WHEEL_BACKWARD, WHEEL_FORWARD

CENTRE_CELL = (64, 64)


class KeysAndWheelTest(ProgramTestCase):

    def test_space_presses_and_wheel_turns_keep_the_program_running(self):
        run = self.start_program()
        hover = [("move_to", 300, 220)]
        play(run, hover)
        for _ in range(4):
            run.step(lambda: self.session.tap_key("space"), frames=1)
        for notch in (WHEEL_FORWARD, WHEEL_FORWARD, WHEEL_BACKWARD, WHEEL_FORWARD):
            run.step(lambda: self.session.click(notch), frames=1)
        run.wait_frames(3)
        still_running = run.running()
        before_drag = run.grab()
        stroke = [("drag", LEFT, (256, 256), [(256, 246)])]
        play(run, stroke)
        after_drag = run.grab()

        self.assertTrue(still_running, f"the program ended: {run.stderr_text()!r}")
        model = color_model.Session()
        play(model, hover)
        self.assertShowsModel(before_drag, model, must_cover=[CENTRE_CELL])
        play(model, stroke)
        self.assertShowsModel(after_drag, model, must_cover=[CENTRE_CELL])

    def test_many_space_presses_between_frames(self):
        run = self.start_program()
        for _ in range(20):
            self.session.tap_key("space")
        run.wait_frames(10)
        self.assertTrue(run.running(), f"the program ended: {run.stderr_text()!r}")


if __name__ == "__main__":
    unittest.main()
