#!/usr/bin/python3
"""The desktop end-to-end tests' independent colour model, for the browser tests: reads one
JSON object {"steps": [...], "frames": N} on stdin and prints {"pixels": [...], "untouched":
[...]}: the 128 x 128 colours (0xRRGGBB, row by row) the model predicts after the input steps,
and the cell indices (on either axis) that no blob can have reached within N frames.

Steps are as the model takes them, with buttons named: ["move_to", x, y], ["press", "left"],
["release", "right"], ["drag", "middle", [x, y], [[x, y], ...]].
"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window"))

import color_model  # noqa: E402
from picture import GRID_SIZE, untouched_range  # noqa: E402

BUTTONS = {"left": color_model.LEFT, "right": color_model.RIGHT, "middle": color_model.MIDDLE}


def model_arguments(name, arguments):
    if name in ("press", "release"):
        return [BUTTONS[arguments[0]]]
    if name == "drag":
        button, start, path = arguments
        return [BUTTONS[button], tuple(start), [tuple(point) for point in path]]
    return arguments


def main():
    request = json.load(sys.stdin)
    session = color_model.Session()
    for name, *arguments in request["steps"]:
        getattr(session, name)(*model_arguments(name, arguments))
    pixels = [session.pixel(x, y) for y in range(GRID_SIZE) for x in range(GRID_SIZE)]
    json.dump({"pixels": pixels, "untouched": untouched_range(request["frames"])}, sys.stdout)


if __name__ == "__main__":
    main()
