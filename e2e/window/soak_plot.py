"""A PNG chart of a soak's samples, drawn without any plotting library: stacked panels sharing
the time axis, each with its grid, tick labels, series and optional limit lines, lettered in a
built-in 5 x 7 pixel font (upper case, digits and a little punctuation)."""

import math

from picture import write_png

WIDTH = 960
PANEL_HEIGHT = 190
TOP = 44
LEFT = 84
RIGHT = 24
GAP = 34
BOTTOM = 50
SCALE = 2  # font pixels per glyph pixel

WHITE, BLACK, GREY, LIGHT = 0xFFFFFF, 0x202020, 0x808080, 0xE4E4E4
LIMIT = 0xE06060

_GLYPHS = {
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11100 10010 10001 10001 10001 10010 11100",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 10001 01010 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    " ": "00000 00000 00000 00000 00000 00000 00000", ".": "00000 00000 00000 00000 00000 01100 01100",
    "%": "11000 11001 00010 00100 01000 10011 00011", "/": "00000 00001 00010 00100 01000 10000 00000",
    ":": "00000 01100 01100 00000 01100 01100 00000", "-": "00000 00000 00000 11111 00000 00000 00000",
    "(": "00010 00100 01000 01000 01000 00100 00010", ")": "01000 00100 00010 00010 00010 00100 01000",
    "+": "00000 00100 00100 11111 00100 00100 00000", ",": "00000 00000 00000 00000 01100 00100 01000",
    "=": "00000 00000 11111 00000 11111 00000 00000",
}
GLYPH_ADVANCE = 6 * SCALE


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [[WHITE] * width for _ in range(height)]

    def dot(self, x, y, color, size=1):
        for dy in range(size):
            for dx in range(size):
                px, py = int(x) + dx, int(y) + dy
                if 0 <= px < self.width and 0 <= py < self.height:
                    self.rows[py][px] = color

    def line(self, x0, y0, x1, y1, color, size=1, dash=0):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(int(steps) + 1):
            if dash and (i // dash) % 2:
                continue
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), color, size)

    def text(self, x, y, text, color=BLACK, align="left"):
        text = text.upper()
        if align == "right":
            x -= len(text) * GLYPH_ADVANCE
        elif align == "centre":
            x -= len(text) * GLYPH_ADVANCE // 2
        for i, char in enumerate(text):
            rows = _GLYPHS.get(char, _GLYPHS[" "]).split()
            for gy, bits in enumerate(rows):
                for gx, bit in enumerate(bits):
                    if bit == "1":
                        self.dot(x + i * GLYPH_ADVANCE + gx * SCALE, y + gy * SCALE, color, SCALE)


def nice_ticks(low, high, count=5):
    """Round tick values (1, 2 or 5 times a power of ten apart) covering low..high."""
    span = max(high - low, 1e-9)
    raw = span / count
    power = 10 ** math.floor(math.log10(raw))
    step = next(m * power for m in (1, 2, 5, 10) if m * power >= raw)
    first = math.floor(low / step) * step
    ticks = []
    value = first
    while value <= high + step * 1e-9:
        ticks.append(round(value, 10))
        value += step
    if ticks[-1] < high:
        ticks.append(round(value, 10))
    return ticks, step


def _label(value, step):
    decimals = max(0, -math.floor(math.log10(step))) if step < 1 else 0
    return f"{value:.{decimals}f}"


class Panel:
    """One quantity against time: series of (x, y) points, each (name, colour, points), and
    horizontal limit lines (name, value)."""

    def __init__(self, title, series, limits=(), floor=None, least_span=1.0):
        self.title, self.series, self.limits = title, series, list(limits)
        values = [y for _, _, points in series for _, y in points] + [v for _, v in self.limits]
        low, high = (min(values), max(values)) if values else (0.0, 1.0)
        if high - low < least_span:
            middle = (high + low) / 2
            low, high = middle - least_span / 2, middle + least_span / 2
        if floor is not None:
            low = max(low, floor)
        self.ticks, self.step = nice_ticks(low, high)


def draw_chart(path, title, x_label, x_end, panels):
    """Writes the chart: `panels` stacked top to bottom over x from 0 to `x_end`."""
    height = TOP + len(panels) * (PANEL_HEIGHT + GAP) + BOTTOM - GAP
    canvas = Canvas(WIDTH, height)
    canvas.text(WIDTH // 2, 12, title, align="centre")
    plot_width = WIDTH - LEFT - RIGHT
    x_ticks, x_step = nice_ticks(0, x_end, 8)
    x_ticks = [t for t in x_ticks if t <= x_end]

    def to_x(value):
        return LEFT + plot_width * value / x_end if x_end > 0 else LEFT

    for index, panel in enumerate(panels):
        top = TOP + index * (PANEL_HEIGHT + GAP)
        bottom = top + PANEL_HEIGHT
        low, high = panel.ticks[0], panel.ticks[-1]

        def to_y(value, top=top, low=low, high=high):
            return top + PANEL_HEIGHT * (high - value) / (high - low)

        for tick in panel.ticks:
            y = to_y(tick)
            canvas.line(LEFT, y, LEFT + plot_width, y, LIGHT)
            canvas.text(LEFT - 8, y - 7, _label(tick, panel.step), GREY, align="right")
        for tick in x_ticks:
            canvas.line(to_x(tick), top, to_x(tick), bottom, LIGHT)
        for name, value in panel.limits:
            y = to_y(value)
            canvas.line(LEFT, y, LEFT + plot_width, y, LIMIT, dash=6)
            canvas.text(LEFT + plot_width - 6, y - 18, name, LIMIT, align="right")
        canvas.line(LEFT, top, LEFT, bottom, BLACK)
        canvas.line(LEFT, bottom, LEFT + plot_width, bottom, BLACK)
        legend_x = LEFT + 10
        canvas.text(legend_x, top + 6, panel.title)
        legend_x += (len(panel.title) + 2) * GLYPH_ADVANCE
        for name, color, points in panel.series:
            for (x0, y0), (x1, y1) in zip(points, points[1:]):
                canvas.line(to_x(x0), to_y(y0), to_x(x1), to_y(y1), color, size=2)
            for x, y in points:
                canvas.dot(to_x(x) - 1, to_y(y) - 1, color, 3)
            canvas.line(legend_x, top + 13, legend_x + 20, top + 13, color, size=2)
            canvas.text(legend_x + 26, top + 6, name, color)
            legend_x += (len(name) + 6) * GLYPH_ADVANCE
    last_bottom = TOP + len(panels) * (PANEL_HEIGHT + GAP) - GAP
    for tick in x_ticks:
        canvas.text(to_x(tick), last_bottom + 8, _label(tick, x_step), GREY, align="centre")
    canvas.text(LEFT + plot_width // 2, last_bottom + 30, x_label, align="centre")
    write_png(path, canvas.rows)
