"""Painting with the mouse: each drag is predicted cell by cell by the colour model and compared
with every cell that no blob can have reached by the time the window is read."""

import unittest

import color_model
from color_model import LEFT, MIDDLE, RIGHT
from e2e_case import ProgramTestCase, output_path, play

CENTRE = (256, 256)
CENTRE_CELL = (64, 64)


class PaintingTest(ProgramTestCase):

    def play_and_compare(self, steps, must_cover=(CENTRE_CELL,)):
        """Plays the input steps on the real window, then on the model, and compares the two."""
        run = self.start_program()
        play(run, steps)
        picture = run.grab()
        model = color_model.Session()
        play(model, steps)
        self.assertShowsModel(picture, model, must_cover)
        return picture, model

    def paint_and_compare(self, button, start, path, must_cover=(CENTRE_CELL,)):
        return self.play_and_compare([("drag", button, start, path)], must_cover)

    def test_left_drag_up_raises_lightness_near_the_drag_origin(self):
        picture, _ = self.paint_and_compare(LEFT, CENTRE, [(256, 246)])
        picture.save_png(output_path("after-painting.png"))
        # 10 pixels up: v = 0.5 and lightness 0.5 + 0.25 within 16 cells of the origin, which
        # is HSL (0, 0.5, 0.75): q = 0.875 -> 223, p = 0.625 -> 159.
        self.assertEqual(0xDF9F9F, picture.cell(*CENTRE_CELL))
        self.assertEqual(0xDF9F9F, picture.cell(64 + 16, 64))

    def test_right_drag_changes_hue(self):
        picture, _ = self.paint_and_compare(RIGHT, CENTRE, [(256, 246)])
        # Hue 0 + 0.25 at the origin: HSL (0.25, 0.5, 0.5) has q = 0.75 (191) for green,
        # p = 0.25 (63) for blue and red half-way down its ramp, 0.5 -> 127.
        self.assertEqual(0x7FBF3F, picture.cell(*CENTRE_CELL))

    def test_middle_drag_changes_saturation(self):
        picture, _ = self.paint_and_compare(MIDDLE, CENTRE, [(256, 246)])
        # Saturation 0.5 + 0.25: q = 0.875 -> 223, p = 0.125 -> 31.
        self.assertEqual(0xDF1F1F, picture.cell(*CENTRE_CELL))

    def test_drag_down_darkens(self):
        picture, _ = self.paint_and_compare(LEFT, CENTRE, [(256, 270)])
        # 14 pixels down: lightness 0.5 - 0.35 = 0.15 near the origin.
        self.assertLess(picture.cell(*CENTRE_CELL) >> 16, 0xBF)

    def test_horizontal_drag_changes_far_cells_most(self):
        # 40 pixels right: h = 2.0, times the far weight d * 0.005 (at least 0.01).
        picture, model = self.paint_and_compare(LEFT, CENTRE, [(296, 256)])
        self.assertNotEqual(model.pixel(64, 64), model.pixel(40, 64))
        self.assertLess(picture.cell(64, 64) >> 16, picture.cell(40, 64) >> 16)

    def test_drag_origin_off_centre_and_two_moves(self):
        # The origin cell (40, 87) is truncated from pixel (163, 350); two motion events in
        # two frames paint twice, the second from the frozen origin.
        self.paint_and_compare(LEFT, (163, 350), [(171, 338), (150, 330)], must_cover=[(40, 87), CENTRE_CELL])

    def test_drag_leaving_the_window_paints_with_the_outside_positions(self):
        # From 4 pixels below the top edge to 6 pixels above it, released there, then back
        # inside without a button. Clamped to the edge the drag would move 4 pixels, not 10;
        # a release missed outside would keep painting on the way back.
        self.play_and_compare([("drag", LEFT, (256, 4), [(256, -6)]), ("move_to", 256, 100)])

    def test_drag_leaving_to_the_left_uses_negative_positions(self):
        self.play_and_compare([("drag", LEFT, (6, 256), [(-30, 240)]), ("move_to", 200, 256)])


if __name__ == "__main__":
    unittest.main()
