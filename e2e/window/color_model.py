"""An independent model of what the window should show: the cursor tracker's drag origin, the
brush, the HSL-to-RGB conversion and the packing, step by step with 32-bit float rounding.

Stored values are 32-bit floats; each step is evaluated in double precision (Python's float)
and rounded to 32 bits where its value is assigned, which f32() does through struct.
"""

import math
import struct

GRID_SIZE = 128
CELL_PIXELS = 4


def f32(value):
    """The nearest 32-bit float, as a Python float."""
    return struct.unpack("f", struct.pack("f", value))[0]


ONE_THIRD = f32(1 / 3)  # 0.33333334
ONE_SIXTH = f32(1 / 6)  # 0.16666667
TWO_THIRDS = f32(2 / 3)  # 0.6666667
BRUSH_STRENGTH = f32(0.05)
FAR_SLOPE = f32(0.005)
WEIGHT_FLOOR = f32(0.01)

START_CELL = (0.0, 0.5, 0.5)  # hue, saturation, lightness

LEFT, MIDDLE, RIGHT = 1, 2, 3  # X button numbers
HUE, SATURATION, LIGHTNESS = 0, 1, 2
# The first held button in this order picks the component: left, then right, then middle.
COMPONENT_OF_BUTTON = ((LEFT, LIGHTNESS), (RIGHT, HUE), (MIDDLE, SATURATION))


# -- HSL to a packed pixel ---------------------------------------------------------------------

def hue_to_channel(p, q, t):
    if t < 0:
        t = f32(t + 1)
    if t > 1:
        t = f32(t - 1)
    if t < ONE_SIXTH:
        return f32(p + (q - p) * 6 * t)
    if t < 0.5:
        return q
    if t < TWO_THIRDS:
        return f32(p + (q - p) * (TWO_THIRDS - t) * 6)
    return p


def hsl_to_rgb(hue, saturation, lightness):
    if saturation == 0:
        return lightness, lightness, lightness
    if lightness < 0.5:
        q = f32(lightness * (saturation + 1))
    else:
        q = f32((lightness + saturation) - saturation * lightness)
    p = f32(2 * lightness - q)
    return (hue_to_channel(p, q, f32(hue + ONE_THIRD)), hue_to_channel(p, q, hue),
            hue_to_channel(p, q, f32(hue - ONE_THIRD)))


def channel_byte(channel):
    """0..1 to 0..255: limited first (not-a-number to 0), then times 255, truncated."""
    if not channel >= 0:
        channel = 0.0
    if channel > 1:
        channel = 1.0
    return int(channel * 255)


def rendered_pixel(cell):
    """0xRRGGBB of a cell no blob covers: its components clamped to 0..1, converted, packed."""
    clamped = [min(1.0, max(0.0, component)) for component in cell]
    red, green, blue = (channel_byte(c) for c in hsl_to_rgb(*clamped))
    return (red << 16) | (green << 8) | blue


# -- the drag as the program sees it, one frame per step -------------------------------------

class Tracker:
    """Pointer, movement, held buttons and drag origin, updated once per frame."""

    def __init__(self):
        self.x = self.y = 0
        self.dx = self.dy = 0
        self.drag_x = self.drag_y = 0
        self.held = set()

    def update(self, x, y, held):
        self.dx, self.dy = x - self.x, y - self.y
        self.x, self.y = x, y
        self.held = set(held)
        if not self.held:
            self.drag_x, self.drag_y = x, y


class Grid:
    def __init__(self):
        self.cells = [[list(START_CELL) for _ in range(GRID_SIZE)] for _ in range(GRID_SIZE)]  # [x][y]

    def cell(self, x, y):
        return self.cells[x][y]

    def paint(self, tracker):
        """One frame of the brush."""
        component = next((c for button, c in COMPONENT_OF_BUTTON if button in tracker.held), None)
        if component is None:
            return
        centre_x = int(tracker.drag_x / CELL_PIXELS)  # truncation toward zero, also left of the window
        centre_y = int(tracker.drag_y / CELL_PIXELS)
        horizontal = f32(tracker.dx * BRUSH_STRENGTH)
        vertical = f32(-tracker.dy * BRUSH_STRENGTH)
        if abs(tracker.x - tracker.drag_x) < 2:
            horizontal = 0.0
        if abs(tracker.y - tracker.drag_y) < 2:
            vertical = 0.0
        for x in range(GRID_SIZE):
            for y in range(GRID_SIZE):
                distance = math.sqrt((x - centre_x) ** 2 + (y - centre_y) ** 2)
                near = min(0.5, 1 / max(distance ** 0.25, 1))
                far = f32(distance * FAR_SLOPE)
                cell = self.cells[x][y]
                cell[component] = f32(cell[component] + f32(vertical * max(WEIGHT_FLOOR, near)))
                cell[component] = f32(cell[component] + f32(horizontal * max(WEIGHT_FLOOR, far)))


class Session:
    """The grid after a sequence of input steps, each seen by a frame of its own."""

    def __init__(self):
        self.tracker = Tracker()
        self.grid = Grid()
        self._x = self._y = 0
        self._held = set()

    def _frame(self):
        self.tracker.update(self._x, self._y, self._held)
        self.grid.paint(self.tracker)

    def move_to(self, x, y):
        self._x, self._y = x, y
        self._frame()

    def press(self, button):
        self._held.add(button)
        self._frame()

    def release(self, button):
        self._held.discard(button)
        self._frame()

    def drag(self, button, start, path):
        self.move_to(*start)
        self.press(button)
        for point in path:
            self.move_to(*point)
        self.release(button)

    def pixel(self, x, y):
        return rendered_pixel(self.grid.cell(x, y))
