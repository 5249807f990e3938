"""The window a person sees on starting the program, and its first picture."""

import subprocess
import unittest

from Xlib import Xutil

import color_model
from e2e_case import ProgramTestCase, output_path
from picture import GRID_SIZE, WINDOW_SIZE
from xsession import SCREEN_HEIGHT, SCREEN_WIDTH


class WindowTest(ProgramTestCase):

    def test_title_is_pigmora(self):
        run = self.start_program(focused=False)
        window = self.session.window(run.wid)
        self.assertEqual("Pigmora", window.get_wm_name())
        utf8_name = window.get_full_property(self.session.display.intern_atom("_NET_WM_NAME"), 0)
        if utf8_name is not None:
            self.assertEqual(b"Pigmora", bytes(utf8_name.value))

    def test_client_area_is_512_square_and_cannot_be_resized(self):
        run = self.start_program(focused=False)
        window = self.session.window(run.wid)
        geometry = window.get_geometry()
        self.assertEqual((WINDOW_SIZE, WINDOW_SIZE), (geometry.width, geometry.height))

        hints = window.get_wm_normal_hints()
        self.assertTrue(hints.flags & Xutil.PMinSize and hints.flags & Xutil.PMaxSize, "no size limits")
        self.assertEqual((WINDOW_SIZE, WINDOW_SIZE), (hints.min_width, hints.min_height))
        self.assertEqual((WINDOW_SIZE, WINDOW_SIZE), (hints.max_width, hints.max_height))

        # A resize asked of the window manager, as dragging a border would, is refused.
        subprocess.run(["wmctrl", "-i", "-r", hex(run.wid), "-e", "0,-1,-1,700,640"], env=self.session.env(),
                       timeout=5, check=True)
        run.wait_frames(3)
        geometry = window.get_geometry()
        self.assertEqual((WINDOW_SIZE, WINDOW_SIZE), (geometry.width, geometry.height))

    def test_window_is_centred_and_not_full_screen(self):
        run = self.start_program(focused=False)
        x, y = self.session.client_origin(run.wid)
        left, right, top, bottom = self.session.frame_extents(run.wid)
        # The window manager adds its frame around the client area and may shift the client
        # by the frame's width; beyond that, the client area sits in the middle.
        offset_x = abs(x + WINDOW_SIZE / 2 - SCREEN_WIDTH / 2)
        offset_y = abs(y + WINDOW_SIZE / 2 - SCREEN_HEIGHT / 2)
        self.assertLessEqual(offset_x, max(left, right, 1), f"client area at x = {x}")
        self.assertLessEqual(offset_y, max(top, bottom, 1), f"client area at y = {y}")
        self.assertGreater(top, 0, "the window has no title bar")
        state = self.session.window(run.wid).get_full_property(self.session.display.intern_atom("_NET_WM_STATE"), 0)
        fullscreen = self.session.display.intern_atom("_NET_WM_STATE_FULLSCREEN")
        self.assertNotIn(fullscreen, list(state.value) if state is not None else [])


class FirstPictureTest(ProgramTestCase):

    def test_start_color_where_no_blob_can_be_yet_in_sharp_blocks(self):
        run = self.start_program(focused=False)
        picture = run.grab()
        picture.save_png(output_path("start.png"))
        centre = GRID_SIZE // 2
        self.assertEqual(0xBF3F3F, picture.cell(centre, centre))
        self.assertShowsModel(picture, color_model.Session(), must_cover=[(centre, centre)])


if __name__ == "__main__":
    unittest.main()
