#!/usr/bin/env python3
"""Pigmora's Python conversions beside scikit-image, colorsys and a numpy copy, in one run.

    build/python-venv/bin/python python/bench/bench_python.py [--repeat 7] [--svg docs/python-bench.svg]

Converts 1,000,000 random colours and a 3840 x 2160 image with Pigmora on one thread (a new
result array, and out= a reused one) and on every core, with skimage.color (rgb2hsv, hsv2rgb,
rgb2lab, lab2rgb), with colorsys per colour on a sample (HSV only: it has no L*a*b*), and copies
the same array with numpy (the memory floor). Cases are interleaved, repetition by repetition;
prints medians in million colours per second and ratios, then the time of one single-colour call.
"""
import argparse
import colorsys
import statistics
import sys
import time
import timeit

import numpy as np

import pigmora

try:
    from skimage import color as skcolor
except ImportError:  # python3-skimage is only needed here
    skcolor = None

PAIRS = [("rgb_to_hsv", "rgb2hsv", colorsys.rgb_to_hsv), ("hsv_to_rgb", "hsv2rgb", colorsys.hsv_to_rgb),
         ("rgb_to_lab", "rgb2lab", None), ("lab_to_rgb", "lab2rgb", None)]
SIZES = [("1M colours", (1_000_000, 3)), ("3840x2160 image", (2160, 3840, 3))]
COLORSYS_SAMPLE = 20_000


def inputs(name, shape, rng):
    rgb = rng.random(shape, dtype=np.float32)
    return pigmora.rgb_to_lab(rgb) if name.startswith("lab") else pigmora.rgb_to_hsv(rgb) \
        if name.startswith("hsv") else rgb


def cases(name, skimage_name, colorsys_fn, x):
    fn = getattr(pigmora, name)
    out = np.empty_like(x)
    found = {"pigmora 1 thread": lambda: fn(x), "pigmora 1 thread, out=": lambda: fn(x, out=out),
             "pigmora all cores": lambda: fn(x, out=out, parallel=True), "numpy copy": lambda: np.copyto(out, x)}
    if skcolor is not None:
        found["skimage"] = lambda: getattr(skcolor, skimage_name)(x)
    if colorsys_fn is not None:
        sample = x.reshape(-1, 3)[:COLORSYS_SAMPLE].tolist()
        found["colorsys (sample)"] = lambda: [colorsys_fn(*c) for c in sample]
    return found


def measure(repeat):
    rng = np.random.default_rng(0)
    results = {}
    for size_name, shape in SIZES:
        for name, skimage_name, colorsys_fn in PAIRS:
            x = inputs(name, shape, rng)
            count = x.size // 3
            runs = cases(name, skimage_name, colorsys_fn, x)
            times = {case: [] for case in runs}
            for _ in range(repeat):
                for case, run in runs.items():
                    started = time.perf_counter()
                    run()
                    times[case].append(time.perf_counter() - started)
            for case, spent in times.items():
                colors = COLORSYS_SAMPLE if case.startswith("colorsys") else count
                results[(size_name, name, case)] = colors / statistics.median(spent) / 1e6
    return results


def report(results):
    print(f"{'size':16} {'conversion':11} {'case':24} {'Mcol/s':>9} {'x skimage':>10} {'/ copy':>7}")
    for (size_name, name, case), rate in results.items():
        skimage = results.get((size_name, name, "skimage"))
        copy = results[(size_name, name, "numpy copy")]
        vs_skimage = f"{rate / skimage:10.1f}" if skimage else f"{'-':>10}"
        print(f"{size_name:16} {name:11} {case:24} {rate:9.1f} {vs_skimage} {rate / copy:7.2f}")


def single_color_call():
    one = np.array([0.2, 0.4, 0.6], dtype=np.float32)
    loops = 20_000
    pig = min(timeit.repeat(lambda: pigmora.rgb_to_hsv(one), number=loops, repeat=7)) / loops
    cs = min(timeit.repeat(lambda: colorsys.rgb_to_hsv(0.2, 0.4, 0.6), number=loops, repeat=7)) / loops
    print(f"single colour: pigmora.rgb_to_hsv(array of 3) {pig * 1e6:.2f} us, colorsys.rgb_to_hsv {cs * 1e6:.2f} us")


def svg(results, path):
    size_name = SIZES[0][0]
    series = [("pigmora 1 thread, out=", "#3b6fb6"), ("pigmora all cores", "#8fb3e8"), ("skimage", "#c9662f"),
              ("numpy copy", "#888888")]
    names = [name for name, _, _ in PAIRS]
    peak = max(results.get((size_name, n, s), 0) for n in names for s, _ in series)
    scale = lambda v: 460 * np.log10(max(v, 1)) / np.log10(peak)  # noqa: E731
    rows = []
    y = 40
    for name in names:
        rows.append(f'<text x="4" y="{y + 26}" font-size="12">{name}</text>')
        for label, color in series:
            value = results.get((size_name, name, label))
            if value:
                rows.append(f'<rect x="100" y="{y}" width="{scale(value):.1f}" height="12" fill="{color}"/>'
                            f'<text x="{104 + scale(value):.1f}" y="{y + 10}" font-size="10">{value:.0f}</text>')
            y += 14
        y += 12
    legend = "".join(f'<rect x="{100 + i * 150}" y="8" width="10" height="10" fill="{c}"/>'
                     f'<text x="{114 + i * 150}" y="17" font-size="11">{label}</text>'
                     for i, (label, c) in enumerate(series))
    with open(path, "w") as file:
        file.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="640" height="{y + 30}" font-family="sans-serif">'
                   f'<rect width="100%" height="100%" fill="white"/>{legend}{"".join(rows)}'
                   f'<text x="100" y="{y + 16}" font-size="11">million colours per second, 1,000,000 colours, '
                   f'log scale</text></svg>\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=7)
    parser.add_argument("--svg", help="also draw the 1M-colour rates into this SVG file")
    args = parser.parse_args()
    if skcolor is None:
        print("skimage not found (Debian: python3-skimage): its cases are left out", file=sys.stderr)
    results = measure(args.repeat)
    report(results)
    single_color_call()
    if args.svg:
        svg(results, args.svg)


if __name__ == "__main__":
    main()
