#!/usr/bin/env bash
# Times two builds of the colour conversions side by side in one process (bench/compare_builds.cpp),
# so that the changing pace of a shared machine falls on both alike:
#   scripts/compare_builds.sh A B [ROUNDS [CONVERSION...]]
#   scripts/compare_builds.sh HEAD~1 HEAD 21 RGBToLab LabToRGB
#   PIGMORA_MAX_ISA=avx2 scripts/compare_builds.sh main .
# A and B are commits (anything git rev-parse takes) or "." for the working tree as it stands.
# Each is built by the preset "compare" of this tree's CMakePresets.json (Release) into
# build/compare/ as a shared module. PIGMORA_MAX_ISA limits both alike (passed on as PIGMORA_ISA
# too, the name a commit from before it reads).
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
    cp "$root/CMakePresets.json" "$src/"  # both sides built alike, whatever the commit's presets
  fi
  cmake -S "$src" --preset compare -B "$bin" >/dev/null
  cmake --build "$bin" -j"$(nproc)" --target pigmora_colormodels >/dev/null
  # The instruction-set checks travel inside the colour models' archive; a commit from before
  # that keeps them in an archive of their own.
  local archives=("$bin/colormodels/libpigmora_colormodels.a")
  [[ -f "$bin/simd/libpigmora_simd.a" ]] && archives+=("$bin/simd/libpigmora_simd.a")
  g++ -std=c++20 -O2 -shared -fPIC -I"$src" "$root/bench/build_probe.cpp" -Wl,--whole-archive \
    "${archives[@]}" -Wl,--no-whole-archive -o "$out/$label.so"
}

[[ $# -ge 2 ]] || { sed -n '2,8p' "$0" >&2; exit 2; }
mkdir -p "$out"
module a "$1"
module b "$2"
# The comparer itself, from this tree's benchmarks build: it draws the benchmarks' inputs
# (bench/color_inputs.h).
cmake -S "$root" --preset bench >/dev/null
cmake --build "$root/build/bench" -j"$(nproc)" --target compare_builds >/dev/null
echo "A = $1, B = $2"
PIGMORA_ISA=${PIGMORA_MAX_ISA:-} "$root/build/bench/bench/compare_builds" "$out/a.so" "$out/b.so" "${@:3}"
