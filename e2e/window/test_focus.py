"""Focus: when another window takes the focus, every button reads as up, so a drag in progress
stops painting; a new drag after the focus returns paints again."""

import unittest

import color_model
from color_model import LEFT
from e2e_case import ProgramTestCase, play
from xsession import wait_until

CENTRE_CELL = (64, 64)
STROKE = [("move_to", 256, 256), ("press", LEFT), ("move_to", 256, 246)]
# Would lighten the centre a second time, to white, if the drag went on.
SECOND_STROKE = [("move_to", 256, 236)]


class FocusTest(ProgramTestCase):

    def give_focus_to(self, run, wid):
        self.session.activate(wid)
        self.assertTrue(wait_until(lambda: self.session.input_focus().id == wid, 5.0), "focus did not move")
        run.wait_frames(3)

    def test_drag_stops_painting_when_another_window_takes_the_focus(self):
        run = self.start_program()
        play(run, STROKE)
        self.give_focus_to(run, self.session.helper_window)
        play(run, SECOND_STROKE + [("release", LEFT)])
        picture = run.grab()

        model = color_model.Session()
        # With the focus gone the program sees the button up, though it is still held.
        play(model, STROKE + [("release", LEFT)] + SECOND_STROKE)
        self.assertShowsModel(picture, model, must_cover=[CENTRE_CELL])
        self.assertEqual(0xDF9F9F, picture.cell(*CENTRE_CELL))  # one 10-pixel stroke, not two

    def test_drag_paints_again_after_the_focus_returns(self):
        run = self.start_program()
        self.give_focus_to(run, self.session.helper_window)
        self.give_focus_to(run, run.wid)
        steps = [("drag", LEFT, (256, 256), [(256, 246)])]
        play(run, steps)
        picture = run.grab()
        model = color_model.Session()
        play(model, steps)
        self.assertShowsModel(picture, model, must_cover=[CENTRE_CELL])


if __name__ == "__main__":
    unittest.main()
