#!/usr/bin/env python3
"""Draws the batch conversions' rates beside OpenCV's as an SVG bar chart.

    build/bench/bench/opencv_compare_bench --benchmark_repetitions=3 \
        --benchmark_out=results.json --benchmark_out_format=json
    scripts/bench_chart.py results.json docs/bench-vs-opencv.svg

Reads the medians of <Conversion>_batch, _parallel and _opencv (million colours per second).
"""
import json
import sys

SERIES = [("batch", "Pigmora, 1 thread", "#3b6fb6"), ("parallel", "Pigmora, all cores", "#8fb3e8"),
          ("opencv", "OpenCV float, 1 thread", "#c9662f")]


def medians(path):
    rates = {}
    for bench in json.load(open(path))["benchmarks"]:
        if bench.get("aggregate_name") != "median":
            continue
        name = bench["run_name"].split("/")[0]
        conversion, _, kind = name.partition("_")
        rates.setdefault(conversion, {})[kind] = bench["items_per_second"] / 1e6
    return {c: r for c, r in rates.items() if all(k in r for k, _, _ in SERIES)}


def svg(rates):
    bar, gap, left, top, width = 16, 22, 90, 40, 520
    peak = max(v for r in rates.values() for v in r.values())
    rows = []
    y = top
    for conversion, rate in rates.items():
        rows.append(f'<text x="{left - 8}" y="{y + 1.5 * bar + 4}" text-anchor="end">{conversion}</text>')
        for kind, _, color in SERIES:
            length = width * rate[kind] / peak
            rows.append(f'<rect x="{left}" y="{y}" width="{length:.1f}" height="{bar - 2}" fill="{color}"/>')
            rows.append(f'<text x="{left + length + 4:.1f}" y="{y + bar - 5}">{rate[kind]:.0f}</text>')
            y += bar
        y += gap
    legend = [f'<rect x="{left + 190 * i}" y="10" width="12" height="12" fill="{c}"/>'
              f'<text x="{left + 190 * i + 16}" y="21">{label}</text>' for i, (_, label, c) in enumerate(SERIES)]
    height = y + 20
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{left + width + 80}" height="{height}" '
            f'font-family="sans-serif" font-size="12">'
            f'<rect width="100%" height="100%" fill="white"/>{"".join(legend)}{"".join(rows)}'
            f'<text x="{left}" y="{height - 6}" fill="#555">million colours per second, 1,000,000 random colours'
            f' (medians)</text></svg>\n')


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    open(sys.argv[2], "w").write(svg(medians(sys.argv[1])))
