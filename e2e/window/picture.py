"""What the window shows: its 512 x 512 client pixels, read back exactly, and saved as PNG.

The canvas is 128 x 128 cells, each enlarged to a 4 x 4 block of client pixels.
"""

import struct
import zlib

WINDOW_SIZE = 512
GRID_SIZE = 128
CELL_PIXELS = WINDOW_SIZE // GRID_SIZE

# A blob moves less than 0.01 grid units (1.28 cells) per frame and starts with its circle
# touching the grid from outside, so after n frames it cannot tint a cell deeper than 1.28 n
# cells inside the nearest edge. The last digit is slack for float rounding of its position.
BLOB_CELLS_PER_FRAME = 1.2801


def untouched_range(frames):
    """Cell indices (on either axis) that no blob can have tinted within `frames` frames."""
    reach = BLOB_CELLS_PER_FRAME * frames
    return [i for i in range(GRID_SIZE) if reach < i < GRID_SIZE - reach]


class Picture:
    """Client pixels as 0xRRGGBB values, row by row, and a bound on the frames run before it."""

    def __init__(self, rgb_rows, frames_bound):
        self._rows = rgb_rows
        self._zpixmap = None
        self.frames_bound = frames_bound

    @classmethod
    def from_zpixmap(cls, data, width, height, frames_bound):
        """Keeps a depth-24 image from a little-endian server (4 bytes per pixel, blue first)
        as it came; it is decoded on first use, after the timed part of a test."""
        if len(data) != width * height * 4:
            raise ValueError(f"unexpected image size {len(data)} for {width} x {height}")
        picture = cls(None, frames_bound)
        picture._zpixmap = (data, width, height)
        return picture

    @property
    def rows(self):
        if self._rows is None:
            data, width, height = self._zpixmap
            words = struct.unpack(f"<{width * height}I", data)
            self._rows = [[w & 0xFFFFFF for w in words[y * width:(y + 1) * width]] for y in range(height)]
        return self._rows

    def cell(self, x, y):
        """The colour of grid cell (x, y): the top-left pixel of its block."""
        return self.rows[y * CELL_PIXELS][x * CELL_PIXELS]

    def non_uniform_blocks(self):
        """Cells whose 4 x 4 block is not a single colour (nearest sampling makes them uniform)."""
        bad = []
        for cy in range(GRID_SIZE):
            for cx in range(GRID_SIZE):
                first = self.cell(cx, cy)
                block = (self.rows[cy * CELL_PIXELS + dy][cx * CELL_PIXELS + dx]
                         for dy in range(CELL_PIXELS) for dx in range(CELL_PIXELS))
                if any(p != first for p in block):
                    bad.append((cx, cy))
        return bad

    def untouched_cells(self):
        """Cells no blob can have reached by the time this picture was read."""
        indices = untouched_range(self.frames_bound)
        return [(x, y) for x in indices for y in indices]

    def save_png(self, path):
        write_png(path, self.rows)


def _png_chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, rgb_rows):
    """An 8-bit RGB PNG. Each row uses the 'up' filter: the 4 x 4 blocks repeat every row three
    times in four, which then compress to almost nothing."""
    height, width = len(rgb_rows), len(rgb_rows[0])
    raw = bytearray()
    previous = bytes(width * 3)
    for row in rgb_rows:
        current = b"".join(struct.pack(">I", p)[1:] for p in row)
        raw.append(2)
        raw.extend((c - p) & 0xFF for c, p in zip(current, previous))
        previous = current
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(_png_chunk(b"IHDR", header))
        out.write(_png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(_png_chunk(b"IEND", b""))
