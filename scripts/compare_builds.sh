#!/usr/bin/env bash
# Times two builds of the colour conversions side by side in one process (bench/compare_builds.cpp),
# so that the changing pace of a shared machine falls on both alike:
#   scripts/compare_builds.sh A B [ROUNDS [CONVERSION...]]
#   scripts/compare_builds.sh HEAD~1 HEAD 21 RGBToLab LabToRGB
#   PIGMORA_ISA=avx2 scripts/compare_builds.sh main .
# A and B are commits (anything git rev-parse takes) or "." for the working tree as it stands.
# Each is built in Release into build/compare/ as a shared module. PIGMORA_ISA limits both alike.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/compare

# module LABEL REV: builds REV's colour library and the probe over it into $out/LABEL.so.
module() {
  local label=$1 rev=$2 src bin
  if [[ $rev == . ]]; then
    src=$root
    bin=$out/$label-tree  # a build directory keeps the source it was configured with
  else
    src=$out/$label-src
    bin=$out/$label-commit
    rm -rf "$src" && mkdir -p "$src"
    git -C "$root" archive "$(git -C "$root" rev-parse --verify "$rev^{commit}")" | tar -x -m -C "$src"  # -m: new times, so that make rebuilds
  fi
  cmake -S "$src" -B "$bin" -DCMAKE_BUILD_TYPE=Release -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DPIGMORA_BUILD_PROGRAM=OFF -DPIGMORA_BUILD_TESTS=OFF -DPIGMORA_BUILD_BENCHMARKS=OFF \
    -DPIGMORA_BUILD_PARALLEL=OFF >/dev/null
  cmake --build "$bin" -j"$(nproc)" --target pigmora_colormodels >/dev/null
  g++ -std=c++20 -O2 -shared -fPIC -I"$src" "$root/bench/build_probe.cpp" -Wl,--whole-archive \
    "$bin/colormodels/libpigmora_colormodels.a" "$bin/simd/libpigmora_simd.a" \
    -Wl,--no-whole-archive -o "$out/$label.so"
}

[[ $# -ge 2 ]] || { sed -n '2,8p' "$0" >&2; exit 2; }
mkdir -p "$out"
module a "$1"
module b "$2"
# The comparer itself, from this tree: it draws the benchmarks' inputs (bench/color_inputs.h).
cmake -S "$root" -B "$out/tool" -DCMAKE_BUILD_TYPE=Release -DPIGMORA_BUILD_PROGRAM=OFF \
  -DPIGMORA_BUILD_TESTS=OFF -DPIGMORA_BUILD_PARALLEL=OFF >/dev/null
cmake --build "$out/tool" -j"$(nproc)" --target compare_builds >/dev/null
echo "A = $1, B = $2"
"$out/tool/bench/compare_builds" "$out/a.so" "$out/b.so" "${@:3}"
