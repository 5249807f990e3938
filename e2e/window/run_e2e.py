#!/usr/bin/python3
"""Runs the end-to-end tests of the real window: each test class gets its own Xvfb and openbox,
each test its own program. Prints the measured figures, then one line
"e2e: N passed, N failed" for scripts/test.sh to add up.

Run it with /usr/bin/python3: Debian's python3-xlib is installed for the system interpreter only.
    /usr/bin/python3 e2e/window/run_e2e.py --program build/test-gcc/app/pigmora --out build/e2e-window
"""

import argparse
import os
import sys
import time
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from e2e_case import FIGURES_FILE, OUTPUT_VARIABLE, PROGRAM_VARIABLE  # noqa: E402


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built pigmora program")
    parser.add_argument("--out", required=True, help="folder for screenshots and figures")
    parser.add_argument("-k", dest="patterns", action="append", help="only tests matching this pattern")
    return parser.parse_args()


def count_failed(result):
    """Tests that failed, each once however many of its subtests failed, and how many of them
    were among the tests run (a class whose set-up failed runs none of its tests)."""
    failed = {}
    for test in [t for t, _ in result.failures + result.errors] + list(result.unexpectedSuccesses):
        test = getattr(test, "test_case", test)  # a subtest counts as its test
        failed[test.id()] = isinstance(test, unittest.TestCase)
    return len(failed), sum(failed.values())


def main():
    arguments = parse_arguments()
    program = os.path.abspath(arguments.program)
    out = os.path.abspath(arguments.out)
    os.makedirs(out, exist_ok=True)
    figures = os.path.join(out, FIGURES_FILE)
    if os.path.exists(figures):
        os.remove(figures)
    if not os.access(program, os.X_OK):
        print(f"e2e: no program at {program}", file=sys.stderr)
        print("e2e: 0 passed, 1 failed")
        return 1
    os.environ[PROGRAM_VARIABLE] = program
    os.environ[OUTPUT_VARIABLE] = out

    loader = unittest.TestLoader()
    if arguments.patterns:
        loader.testNamePatterns = [f"*{p}*" for p in arguments.patterns]
    suite = loader.discover(HERE, pattern="test_*.py", top_level_dir=HERE)
    started = time.monotonic()
    result = unittest.TextTestRunner(stream=sys.stderr, verbosity=2).run(suite)
    elapsed = time.monotonic() - started

    if os.path.exists(figures):
        with open(figures, encoding="utf-8") as lines:
            for line in lines:
                print(f"e2e figure: {line.rstrip()}")
    print(f"e2e figure: whole run {elapsed:.1f} s; screenshots in {out}")
    failed, failed_in_run = count_failed(result)
    passed = result.testsRun - failed_in_run - len(result.skipped)
    print(f"e2e: {passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
