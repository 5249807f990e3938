#!/usr/bin/python3
"""Runs the same seeded, scripted sessions (identity_session) through the native build and
through the WebAssembly build under Node.js, and compares what they print byte for byte: every
frame's blob positions and headings and canvas hash, and the whole canvas at checkpoints.
Checks too that each session was long and varied enough to prove something. Ends with one line
"identity: N passed, N failed", one count per session.

    tests/identity/compare_sessions.py --native build/test-gcc/tests/identity/identity_session \\
        --wasm build/web-cmake/tests/identity/identity_session.js
"""

import argparse
import re
import subprocess
import sys
import tempfile

# (frames, program seed, script seed): drags with each button and with chords, space presses.
SESSIONS = [(3000, 20240607, 11), (1500, 4242, 3)]
MIN_FRAMES = 600
MIN_SPACE_PRESSES = 3
SUMMARY = re.compile(r"session: (\d+) frames, held alone: left (\d+), right (\d+), middle (\d+); "
                     r"chords (\d+); space presses (\d+)")
CANVAS_LINE = re.compile(r"canvas after frame (\d+): ")
GRID_SIZE = 128
BYTES_PER_PIXEL = 4


def run(command, arguments):
    """The program's output. It goes to a file: Node.js writes to a pipe asynchronously, and a
    program that exits drops what was still on its way."""
    with tempfile.TemporaryFile() as output:
        result = subprocess.run(command + [str(a) for a in arguments], stdout=output, stderr=subprocess.PIPE,
                                timeout=600, check=False)
        if result.returncode != 0:
            raise RuntimeError(f"{command[-1]} ended with {result.returncode}: {result.stderr.decode()[-500:]}")
        output.seek(0)
        return output.read().decode()


def first_difference(native, wasm):
    """Where the two outputs part: the line, and for a canvas dump the first differing pixel."""
    native_lines, wasm_lines = native.splitlines(), wasm.splitlines()
    for number, (ours, theirs) in enumerate(zip(native_lines, wasm_lines), 1):
        if ours == theirs:
            continue
        dump = CANVAS_LINE.match(ours)
        if dump and CANVAS_LINE.match(theirs):
            start = dump.end()
            at = next((i for i, (a, b) in enumerate(zip(ours[start:], theirs[start:])) if a != b),
                      min(len(ours), len(theirs)) - start) // 2
            pixel = at // BYTES_PER_PIXEL
            return (f"canvas after frame {dump.group(1)}: first differing pixel ({pixel % GRID_SIZE}, "
                    f"{pixel // GRID_SIZE}), byte {at % BYTES_PER_PIXEL} of RGBA")
        return f"line {number}:\n  native: {ours[:300]}\n  wasm:   {theirs[:300]}"
    return f"one output is longer: {len(native_lines)} native lines, {len(wasm_lines)} wasm lines"


def check_variety(output):
    """Faults in the session's own summary: too short, a button never dragged alone, no chord,
    too few space presses."""
    match = SUMMARY.search(output)
    if match is None:
        return ["no session summary"]
    frames, left, right, middle, chords, spaces = map(int, match.groups())
    faults = []
    if frames < MIN_FRAMES:
        faults.append(f"only {frames} frames")
    faults += [f"no frame with the {name} button held alone" for name, count in
               (("left", left), ("right", right), ("middle", middle)) if count == 0]
    if chords == 0:
        faults.append("no frame with several buttons held")
    if spaces < MIN_SPACE_PRESSES:
        faults.append(f"only {spaces} space presses")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--native", required=True, help="the native identity_session program")
    parser.add_argument("--wasm", required=True, help="identity_session.js of the WebAssembly build")
    parser.add_argument("--node", default="node", help="the Node.js to run it with")
    arguments = parser.parse_args()

    passed = failed = 0
    for session in SESSIONS:
        name = "session of {} frames, seeds {} and {}".format(*session)
        try:
            native = run([arguments.native], session)
            wasm = run([arguments.node, arguments.wasm], session)
            faults = check_variety(native)
            if native != wasm:
                faults.append("native and WebAssembly differ at " + first_difference(native, wasm))
        except (OSError, RuntimeError, subprocess.TimeoutExpired) as error:
            faults = [str(error)]
        if faults:
            failed += 1
            print(f"FAIL: {name}: " + "; ".join(faults))
        else:
            passed += 1
            print(f"ok: {name}: {len(native)} bytes alike; " + SUMMARY.search(native).group(0))
    print(f"identity: {passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
