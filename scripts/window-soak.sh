#!/usr/bin/env bash
# Runs the real program in its window under Xvfb and openbox for SECONDS seconds of random input
# (drags with every button combination, drags leaving the window, space, wheel, focus moving
# away and back), sampling its resident memory, CPU use and frame rate every 10 s.
#   scripts/window-soak.sh [SECONDS [OUT]]     (default 1800 s, OUT build/window-soak)
# Writes OUT/window-soak.csv and the chart OUT/window-soak.png, prints the figures and ends with
# "window soak: ok" or "window soak: FAILED (...)", exiting non-zero on failure. The program is
# built in build/test-gcc (the unit tests' build) unless PIGMORA_PROGRAM names one already built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-1800}
out=${2:-$root/build/window-soak}
"$root/scripts/setup.sh"
program=${PIGMORA_PROGRAM:-}
if [[ -z "$program" ]]; then
  build="$root/build/test-gcc"
  cmake -S "$root" --preset test-gcc >/dev/null
  cmake --build "$build" -j"$(nproc)" --target pigmora >/dev/null
  program="$build/app/pigmora"
fi
exec /usr/bin/python3 -B "$root/e2e/window/window_soak.py" --program "$program" --seconds "$seconds" --out "$out"
